// End to end: gpsd, a real NMEA consumer, reads our emitted stream and reports the position.
#include "comm_port_driver.h"
#include "gpsd_test.h"
#include "journal.h"
#include "outil_requis.h"
#include "pty_test.h"
#include "tick_qt.h"

#include <QJsonDocument>
#include <QPlainTextEdit>
#include <QTest>

class TestGpsd : public QObject {
    Q_OBJECT
private slots:
    void gpsdReportsThePositionSpeedAndCourseWeEncode() {
        if (!Gpsd::disponible()) {
            SAUTER_OU_ECHOUER("gpsd or gpspipe is not installed (Debian packages gpsd and gpsd-clients)");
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

        Gpsd gpsd;
        QVERIFY(gpsd.demarrer(ecoute.chemin(), travail.chemin(".")));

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

        const QJsonObject tpv = gpsd.fix([&] {
            sim.tick(sortie);
            QVERIFY(ecoute.ecrire(nous.lire_tout()));
        });
        QVERIFY2(!tpv.isEmpty(), qPrintable(gpsd.journal()));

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
