// End to end: gpsd, a real NMEA consumer, reads our emitted stream and reports the position.
#include "comm_port_driver.h"
#include "pty_test.h"
#include "tick_qt.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <netinet/in.h>
#include <sys/socket.h>

namespace {

// A TCP port nobody listens on now.
int port_libre() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0) {
        port = ntohs(a.sin_port);
    }
    ::close(s);
    return port;
}

QString programme(const QString& nom) {
    QString p = QStandardPaths::findExecutable(nom);
    if (p.isEmpty()) {
        p = QStandardPaths::findExecutable(nom, {"/usr/sbin", "/usr/local/sbin", "/sbin"});
    }
    return p;
}

void arreter(QProcess& p) {
    if (p.state() != QProcess::NotRunning) {
        p.terminate();
        if (!p.waitForFinished(3000)) {
            p.kill();
            p.waitForFinished(3000);
        }
    }
}

} // namespace

class TestGpsd : public QObject {
    Q_OBJECT
private slots:
    void gpsdReportsThePositionSpeedAndCourseWeEncode() {
        const QString gpsd = programme("gpsd");
        const QString gpspipe = programme("gpspipe");
        if (gpsd.isEmpty() || gpspipe.isEmpty()) {
            QSKIP("gpsd or gpspipe is not installed (Debian packages gpsd and gpsd-clients)");
        }

        // Our component writes to the first pseudo-terminal; the test carries the bytes to
        // the second, whose slave gpsd reads.
        Pty nous;
        Pty ecoute;
        QVERIFY(nous.valide() && ecoute.valide());
        Dossier_travail travail;
        QVERIFY(travail.lier(1, nous.chemin()));
        Journal journal;
        journal.creer();

        const int port_tcp = port_libre();
        QVERIFY(port_tcp > 0);
        QProcess demon;
        demon.setProcessChannelMode(QProcess::MergedChannels);
        demon.start(gpsd, {"-N", "-n", "-b", "-S", QString::number(port_tcp), "-F",
                           travail.chemin("gpsd.sock"), ecoute.chemin()});
        QVERIFY2(demon.waitForStarted(5000), qPrintable(demon.errorString()));
        struct Garde {
            QProcess& p;
            ~Garde() { arreter(p); }
        } garde_demon{demon};

        QProcess tuyau;
        struct GardeTuyau {
            QProcess& p;
            ~GardeTuyau() { arreter(p); }
        } garde_tuyau{tuyau};
        QByteArray sortie_tuyau;
        QJsonObject tpv;
        connect(&tuyau, &QProcess::readyReadStandardOutput, this, [&] {
            sortie_tuyau += tuyau.readAllStandardOutput();
            qsizetype fin;
            while ((fin = sortie_tuyau.indexOf('\n')) >= 0) {
                const QJsonObject o = QJsonDocument::fromJson(sortie_tuyau.left(fin)).object();
                sortie_tuyau.remove(0, fin + 1);
                if (o.value("class") == "TPV" && o.contains("lat") && o.contains("speed") &&
                    o.contains("track")) {
                    tpv = o;
                }
            }
        });
        // gpsd takes a moment to listen: retry the client until it stays connected.
        QElapsedTimer chrono;
        chrono.start();
        while (chrono.elapsed() < 10000) {
            tuyau.start(gpspipe, {"-w", QStringLiteral("localhost:%1").arg(port_tcp)});
            QVERIFY(tuyau.waitForStarted(5000));
            if (!tuyau.waitForFinished(500)) {
                break;
            }
            QTest::qWait(100);
        }
        QCOMPARE(tuyau.state(), QProcess::Running);

        QPlainTextEdit memo;
        CommPortDriver port;
        QVERIFY(port.Connect());
        Sortie_qt sortie(memo, port, journal);
        // Course 45 degrees at 100 km/h; the clock stays on the validation second, so the
        // position is the initial one.
        Simulation sim;
        sim.vivants.V_Horizontale = 100;
        sim.vivants.Route = 45;
        Lectures_variables(sim.etat, sim.vivants);

        QTimer ticks;
        connect(&ticks, &QTimer::timeout, this, [&] {
            sim.tick(sortie);
            QVERIFY(ecoute.ecrire(nous.lire_tout()));
        });
        ticks.start(200);
        QTRY_VERIFY2_WITH_TIMEOUT(!tpv.isEmpty(), qPrintable(QString::fromLocal8Bit(demon.readAll())), 20000);
        ticks.stop();

        QVERIFY2(std::abs(tpv.value("lat").toDouble() - 45.470110) < 1e-6,
                 qPrintable(QString::number(tpv.value("lat").toDouble(), 'f', 9)));
        QVERIFY2(std::abs(tpv.value("lon").toDouble() - 2.095075) < 1e-6,
                 qPrintable(QString::number(tpv.value("lon").toDouble(), 'f', 9)));
        // 54.00 knots is 27.78 m/s.
        QVERIFY2(std::abs(tpv.value("speed").toDouble() - 54.00 * 1852.0 / 3600.0) < 0.01,
                 qPrintable(QString::number(tpv.value("speed").toDouble(), 'f', 4)));
        QVERIFY2(std::abs(tpv.value("track").toDouble() - 45.0) < 1e-6,
                 qPrintable(QString::number(tpv.value("track").toDouble())));
        QVERIFY(tpv.value("mode").toInt() >= 2);
        qInfo().noquote() << QJsonDocument(tpv).toJson(QJsonDocument::Compact);
    }
};

QTEST_MAIN(TestGpsd)
#include "test_gpsd.moc"
