// End to end: gpsd reads each output (the virtual port's link, tcp://, udp://) and reports the
// fix the engine's sentences encode.
#include "emetteur_udp.h"
#include "outil_requis.h"
#include "outils_sorties.h"
#include "puits_pty.h"
#include "serveur_tcp.h"

#include <QTemporaryDir>

#include <memory>

class TestGpsdSorties : public QObject {
    Q_OBJECT
private slots:
    void gpsdReportsTheFixFromEachOutput_data() {
        QTest::addColumn<QString>("sortie");
        QTest::newRow("virtual port") << "pty";
        QTest::newRow("tcp") << "tcp";
        QTest::newRow("udp") << "udp";
    }
    void gpsdReportsTheFixFromEachOutput() {
        QFETCH(QString, sortie);
        if (!Gpsd::disponible()) {
            SAUTER_OU_ECHOUER("gpsd or gpspipe is not installed (Debian packages gpsd and gpsd-clients)");
        }
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());

        std::unique_ptr<Puits> puits;
        QString source;
        if (sortie == "pty") {
            const QString lien = dossier.filePath("gps-virtuel");
            puits = std::make_unique<Puits_pty>(lien);
            source = lien;
        } else if (sortie == "tcp") {
            auto serveur = std::make_unique<Serveur_tcp>(QHostAddress(QHostAddress::LocalHost), 0);
            QVERIFY(serveur->ouvrir());
            source = QStringLiteral("tcp://127.0.0.1:%1").arg(serveur->port());
            puits = std::move(serveur);
        } else {
            const quint16 port = port_libre(SOCK_DGRAM);
            puits = std::make_unique<Emetteur_udp>("127.0.0.1", port);
            source = QStringLiteral("udp://127.0.0.1:%1").arg(port);
        }
        QVERIFY2(puits->ouvrir(), qPrintable(puits->derniere_erreur()));

        Gpsd gpsd;
        QVERIFY(gpsd.demarrer(source, dossier.path()));
        Source_trames source_trames;
        const QJsonObject tpv = gpsd.fix([&] {
            for (const QByteArray& t : source_trames.tick()) {
                puits->envoyer(t);
            }
        });
        QVERIFY2(!tpv.isEmpty(), qPrintable(gpsd.journal() + puits->etat()));

        QVERIFY2(std::abs(tpv.value("lat").toDouble() - Source_trames::latitude) < 1e-6,
                 qPrintable(QString::number(tpv.value("lat").toDouble(), 'f', 9)));
        QVERIFY2(std::abs(tpv.value("lon").toDouble() - Source_trames::longitude) < 1e-6,
                 qPrintable(QString::number(tpv.value("lon").toDouble(), 'f', 9)));
        QVERIFY(std::abs(tpv.value("speed").toDouble() - Source_trames::vitesse_ms) < 0.01);
        QVERIFY(std::abs(tpv.value("track").toDouble() - Source_trames::route) < 1e-6);
        QVERIFY(tpv.value("mode").toInt() >= 2);
    }
};

QTEST_GUILESS_MAIN(TestGpsdSorties)
#include "test_gpsd_sorties.moc"
