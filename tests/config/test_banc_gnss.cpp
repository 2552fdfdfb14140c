// End to end with the real program: every sentence on, a GN talker, the second-locked schedule.
// gpsd reports the satellites used (Nb_sat), the sky with the elevations sent, a 3D fix; with the
// fix-lost fault, no fix; pynmea2 parses every sentence with its checksum check.
#include "pty_test.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <map>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {

int port_libre() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

QString programme(const QString& nom) {
    QString p = QStandardPaths::findExecutable(nom);
    if (p.isEmpty())
        p = QStandardPaths::findExecutable(nom, {"/usr/sbin", "/usr/local/sbin", "/sbin"});
    return p;
}

struct Processus : QProcess {
    ~Processus() override {
        if (state() != QProcess::NotRunning) {
            terminate();
            if (!waitForFinished(3000)) {
                kill();
                waitForFinished(3000);
            }
        }
    }
};

QList<QByteArray> lignes(const QByteArray& flux) {
    QList<QByteArray> l = flux.split('\n');
    l.removeLast(); // what follows the last LF is not a whole sentence yet
    for (QByteArray& x : l)
        x.chop(1); // the CR
    return l;
}

// gpsd on a pseudo-terminal fed with what the program sends, and gpspipe -w reading its reports.
struct Banc {
    Pty nous, ecoute;
    Dossier_travail dossier;
    // Before the processes: the pipe's handler may still run while they stop.
    QByteArray sortie_tuyau, flux;
    QList<QJsonObject> rapports;
    Processus demon, tuyau, simu;

    bool demarrer(const QStringList& args) {
        const QString gpsd = programme("gpsd"), gpspipe = programme("gpspipe");
        if (gpsd.isEmpty() || gpspipe.isEmpty() || !nous.valide() || !ecoute.valide() ||
            !dossier.lier(1, nous.chemin()))
            return false;
        const int port = port_libre();
        demon.setProcessChannelMode(QProcess::MergedChannels);
        demon.start(gpsd, {"-N", "-n", "-b", "-S", QString::number(port), "-F", dossier.chemin("gpsd.sock"),
                           ecoute.chemin()});
        if (!demon.waitForStarted(5000))
            return false;
        QObject::connect(&tuyau, &QProcess::readyReadStandardOutput, &tuyau, [this] {
            sortie_tuyau += tuyau.readAllStandardOutput();
            qsizetype fin;
            while ((fin = sortie_tuyau.indexOf('\n')) >= 0) {
                rapports << QJsonDocument::fromJson(sortie_tuyau.left(fin)).object();
                sortie_tuyau.remove(0, fin + 1);
            }
        });
        QElapsedTimer chrono;
        chrono.start();
        while (chrono.elapsed() < 10000) {
            tuyau.start(gpspipe, {"-w", QStringLiteral("localhost:%1").arg(port)});
            if (!tuyau.waitForStarted(5000))
                return false;
            if (!tuyau.waitForFinished(500))
                break;
            QTest::qWait(100);
        }
        if (tuyau.state() != QProcess::Running)
            return false;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        simu.setProcessEnvironment(env);
        simu.setWorkingDirectory(dossier.chemin("."));
        simu.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        simu.start(PROGRAMME, QStringList{"--start", "--checksum=nmea"} + args);
        return simu.waitForStarted(10000);
    }
    // Relays what came to gpsd; true once `fin` says so.
    template <class Fin> bool attendre(Fin fin, int ms = 30000) {
        QElapsedTimer chrono;
        chrono.start();
        while (chrono.elapsed() < ms) {
            const QByteArray lu = nous.lire_tout();
            if (!lu.isEmpty()) {
                flux += lu;
                ecoute.ecrire(lu);
            }
            if (fin())
                return true;
            QTest::qWait(20);
        }
        return false;
    }
    QJsonObject dernier(const char* classe, int mode_min = 0) const {
        for (qsizetype i = rapports.size() - 1; i >= 0; --i)
            if (rapports[i].value("class") == classe && rapports[i].value("mode").toInt() >= mode_min)
                return rapports[i];
        return {};
    }
};

} // namespace

class Test_banc_gnss : public QObject {
    Q_OBJECT
private slots:
    void tout_le_ciel_et_un_fix_3d();
    void fix_perdu();
};

void Test_banc_gnss::tout_le_ciel_et_un_fix_3d() {
    Banc b;
    if (programme("gpsd").isEmpty() || programme("gpspipe").isEmpty())
        QSKIP("gpsd or gpspipe is not installed (Debian packages gpsd and gpsd-clients)");
    QVERIFY(b.demarrer({"--sentences=GGA,GSA,GSV,VTG,RMC,GLL,ZDA", "--talker=GN", "--align-second"}));
    const auto sky = [&b] {
        const QJsonObject s = b.dernier("SKY");
        return s.contains("satellites") && s.value("uSat").toInt() > 0 ? s : QJsonObject();
    };
    QVERIFY2(b.attendre([&] {
        return !sky().isEmpty() && !b.dernier("TPV", 3).isEmpty() && lignes(b.flux).size() >= 16;
    }),
             b.flux.constData());

    // gpsd: Nb_sat (4) used, 8 in view, each with the elevation our GSV gave it; a 3D fix.
    const QJsonObject s = sky();
    QCOMPARE(s.value("uSat").toInt(), 4);
    QCOMPARE(s.value("nSat").toInt(), 8);
    std::map<int, int> elevations; // PRN -> elevation, from the last GSV sent
    for (const QByteArray& l : lignes(b.flux)) {
        if (!l.startsWith("$GNGSV"))
            continue;
        const QList<QByteArray> c = l.left(l.indexOf('*')).split(',');
        for (qsizetype i = 4; i + 1 < c.size(); i += 4)
            elevations[c[i].toInt()] = c[i + 1].toInt();
    }
    QCOMPARE(elevations.size(), size_t(8));
    int utilises = 0;
    for (const QJsonValue v : s.value("satellites").toArray()) {
        const QJsonObject sat = v.toObject();
        const int prn = sat.value("PRN").toInt();
        QVERIFY2(elevations.count(prn), qPrintable(QString::number(prn)));
        QVERIFY(std::abs(sat.value("el").toDouble() - elevations[prn]) <= 1);
        utilises += sat.value("used").toBool() ? 1 : 0;
    }
    QCOMPARE(utilises, 4);
    QCOMPARE(b.dernier("TPV", 3).value("mode").toInt(), 3);

    // pynmea2 with its checksum check: every sentence.
    QByteArray texte;
    QStringList types;
    for (const QByteArray& l : lignes(b.flux))
        texte += l + '\n';
    QVERIFY(b.dossier.ecrire("capture.nmea", texte));
    QProcess python;
    python.start("/usr/bin/python3", {"-c",
                                      "import sys, pynmea2\n"
                                      "seen = set()\n"
                                      "for l in open(sys.argv[1]):\n"
                                      "    seen.add(pynmea2.parse(l.strip(), check=True).sentence_type)\n"
                                      "print(','.join(sorted(seen)))\n",
                                      b.dossier.chemin("capture.nmea")});
    QVERIFY(python.waitForFinished(30000));
    const QByteArray erreurs = python.readAllStandardError();
    if (erreurs.contains("No module named"))
        QSKIP("pynmea2 is not installed (Debian package python3-nmea2)");
    QVERIFY2(python.exitCode() == 0, (erreurs + "\n" + texte).constData());
    QCOMPARE(python.readAllStandardOutput().trimmed(), "GGA,GLL,GSA,GSV,RMC,VTG,ZDA");
}

// The fix lost: sentences still come, gpsd reports no fix.
void Test_banc_gnss::fix_perdu() {
    Banc b;
    if (programme("gpsd").isEmpty() || programme("gpspipe").isEmpty())
        QSKIP("gpsd or gpspipe is not installed (Debian packages gpsd and gpsd-clients)");
    QVERIFY(b.demarrer({"--sentences=GGA,GSA,GSV,VTG,RMC", "--fault-nofix"}));
    QVERIFY2(b.attendre([&] { return !b.dernier("TPV").isEmpty() && lignes(b.flux).size() >= 14; }),
             b.flux.constData());
    QVERIFY(b.dernier("TPV").value("mode").toInt() <= 1);
    QVERIFY(b.dernier("TPV", 2).isEmpty());
    for (const QByteArray& l : lignes(b.flux))
        if (l.startsWith("$GPGGA"))
            QVERIFY2(l.contains(",,,,,0,00,"), l.constData());
}

QTEST_GUILESS_MAIN(Test_banc_gnss)
#include "test_banc_gnss.moc"
