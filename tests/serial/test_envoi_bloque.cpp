// A far end that never reads: the send gives up, and the port stays usable. Slow (about 4 s).
#include "comm_port_driver.h"
#include "pty_test.h"

#include <QTest>

class TestEnvoiBloque : public QObject {
    Q_OBJECT
private slots:
    void sendGivesUpAfterFourSecondsWithoutProgress() {
        Pty pty;
        QVERIFY(pty.valide());
        Dossier_travail travail;
        QVERIFY(travail.lier(1, pty.chemin()));
        CommPortDriver port;
        QVERIFY(port.Connect());

        // Far more than a pseudo-terminal buffers: the writes block part-way.
        const QByteArray octets(4 * 1024 * 1024, 'x');
        QElapsedTimer chrono;
        chrono.start();
        const int32_t resultat = port.SendData(octets.constData(), int32_t(octets.size()));
        const qint64 ecoule = chrono.elapsed();
        QVERIFY2(resultat < 0, qPrintable(QString::number(resultat)));
        QVERIFY(-resultat < octets.size());
        QVERIFY2(ecoule >= 4000 && ecoule < 7000, qPrintable(QString::number(ecoule)));

        // Nothing was lost before the give-up, and the port is still open and working.
        QVERIFY(port.connected());
        QCOMPARE(pty.lire(-resultat, 1000).size(), qsizetype(-resultat));
        QCOMPARE(port.SendData("$GPVTG*CS", 9), 9);
        QCOMPARE(pty.lire(9), QByteArray("$GPVTG*CS"));
    }
};

QTEST_MAIN(TestEnvoiBloque)
#include "test_envoi_bloque.moc"
