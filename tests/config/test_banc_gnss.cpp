// End to end with the real program: every sentence on, a GN talker, the second-locked schedule.
// gpsd reports the satellites used (Nb_sat), the sky with the elevations sent, a 3D fix; with the
// fix-lost fault, no fix; pynmea2 parses every sentence with its checksum check.
#include "gpsd_test.h"
#include "outil_requis.h"
#include "pty_test.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <map>

namespace {

// gpsd on a pseudo-terminal fed with what the program sends.
struct Banc {
    Pty nous, ecoute;
    Dossier_travail dossier;
    QByteArray flux;
    Gpsd gpsd;
    Processus simu;

    bool demarrer(const QStringList& args) {
        if (!Gpsd::disponible() || !nous.valide() || !ecoute.valide() || !dossier.lier(1, nous.chemin()) ||
            !gpsd.demarrer(ecoute.chemin(), dossier.racine()))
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
        const QList<QJsonObject>& rapports = gpsd.rapports();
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
    if (!Gpsd::disponible())
        SAUTER_OU_ECHOUER("gpsd or gpspipe is not installed (Debian packages gpsd and gpsd-clients)");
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
        if (!l.startsWith("$GPGSV"))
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
        SAUTER_OU_ECHOUER("pynmea2 is not installed (Debian package python3-nmea2)");
    QVERIFY2(python.exitCode() == 0, (erreurs + "\n" + texte).constData());
    QCOMPARE(python.readAllStandardOutput().trimmed(), "GGA,GLL,GSA,GSV,RMC,VTG,ZDA");
}

// The fix lost: sentences still come, gpsd reports no fix.
void Test_banc_gnss::fix_perdu() {
    Banc b;
    if (!Gpsd::disponible())
        SAUTER_OU_ECHOUER("gpsd or gpspipe is not installed (Debian packages gpsd and gpsd-clients)");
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
