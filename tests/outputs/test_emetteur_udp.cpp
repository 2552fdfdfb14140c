// The UDP sender: one datagram per sentence, CR LF included, to the destination given.
#include "emetteur_udp.h"
#include "outils_sorties.h"

#include <QSignalSpy>
#include <QUdpSocket>

namespace {

// Datagrams as they came, each one on its own.
QList<QByteArray> recevoir(QUdpSocket& socket, int n) {
    QList<QByteArray> recus;
    attendre([&] {
        while (socket.hasPendingDatagrams()) {
            QByteArray d(socket.pendingDatagramSize(), '\0');
            socket.readDatagram(d.data(), d.size());
            recus.append(d);
        }
        return recus.size() >= n;
    });
    return recus;
}

} // namespace

class TestEmetteurUdp : public QObject {
    Q_OBJECT
private slots:
    void eachSentenceIsOneDatagramWithItsCrLf_data() {
        QTest::addColumn<QString>("hote");
        QTest::addColumn<QHostAddress>("adresse");
        QTest::addColumn<QString>("nom");  // the host as the name shows it
        QTest::addColumn<QString>("etat"); // the address as the state shows it
        const QHostAddress v4(QHostAddress::LocalHost);
        QTest::newRow("address") << "127.0.0.1" << v4 << "127.0.0.1"
                                 << "127.0.0.1";
        QTest::newRow("host name") << "localhost" << v4 << "localhost"
                                   << "127.0.0.1";
        // Bracketed, as the command line and simu_gps.ini write it: the port stays apart.
        QTest::newRow("IPv6") << "::1" << QHostAddress(QHostAddress::LocalHostIPv6) << "[::1]"
                              << "[::1]";
    }
    void eachSentenceIsOneDatagramWithItsCrLf() {
        QFETCH(QString, hote);
        QFETCH(QHostAddress, adresse);
        QFETCH(QString, nom);
        QFETCH(QString, etat);
        QUdpSocket ecoute;
        QVERIFY(ecoute.bind(adresse, 0));
        Emetteur_udp udp(hote, ecoute.localPort());
        QVERIFY2(udp.ouvrir(), qPrintable(udp.derniere_erreur()));
        QCOMPARE(udp.destination(), adresse);
        Source_trames source;
        const QList<QByteArray> trames = source.tick() + source.tick();
        for (const QByteArray& t : trames) {
            QVERIFY(udp.envoyer(t));
        }
        QCOMPARE(recevoir(ecoute, 6), trames);
        QCOMPARE(udp.datagrammes(), 6);
        QCOMPARE(udp.etat(), QStringLiteral("%1:%2, 6 datagrammes").arg(etat).arg(ecoute.localPort()));
        QCOMPARE(udp.nom(), QStringLiteral("UDP %1:%2").arg(nom).arg(ecoute.localPort()));
    }

    void aBroadcastAddressIsAccepted() {
        // The loopback network's broadcast address: the datagram stays on this machine.
        QUdpSocket ecoute;
        QVERIFY(ecoute.bind(QHostAddress("127.255.255.255"), 0, QUdpSocket::ShareAddress));
        Emetteur_udp udp("127.255.255.255", ecoute.localPort());
        QVERIFY2(udp.ouvrir(), qPrintable(udp.derniere_erreur()));
        QVERIFY2(udp.envoyer("$GPGGA,1*CS\r\n"), qPrintable(udp.derniere_erreur()));
        QCOMPARE(recevoir(ecoute, 1), QList<QByteArray>{"$GPGGA,1*CS\r\n"});
    }

    void aDestinationThatCannotBeReachedIsRefusedWithItsName_data() {
        QTest::addColumn<QString>("hote");
        QTest::addColumn<int>("port");
        QTest::newRow("port 0") << "127.0.0.1" << 0;
        QTest::newRow("not an address") << "127.0.0.1:10110" << 10110;
        QTest::newRow("empty host") << "" << 10110;
    }
    void aDestinationThatCannotBeReachedIsRefusedWithItsName() {
        QFETCH(QString, hote);
        QFETCH(int, port);
        Emetteur_udp udp(hote, static_cast<quint16>(port));
        QSignalSpy change(&udp, &Puits::etat_change);
        QVERIFY(!udp.ouvrir());
        QVERIFY(!udp.ouvert());
        QCOMPARE(udp.derniere_erreur(),
                 QStringLiteral("Destination UDP invalide : %1:%2").arg(hote).arg(port));
        QVERIFY(!change.isEmpty());
        QVERIFY(!udp.envoyer("$GPGGA*CS\r\n"));
    }

    void turnedOffAndOnWhileRunning() {
        QUdpSocket ecoute;
        QVERIFY(ecoute.bind(QHostAddress::LocalHost, 0));
        Emetteur_udp udp("127.0.0.1", ecoute.localPort());
        QVERIFY(udp.ouvrir());
        QVERIFY(udp.envoyer("$A*CS\r\n"));
        udp.fermer();
        QCOMPARE(udp.etat(), QStringLiteral("fermé"));
        QVERIFY(!udp.envoyer("$B*CS\r\n"));
        QVERIFY(udp.ouvrir());
        QVERIFY(udp.envoyer("$C*CS\r\n"));
        QCOMPARE(recevoir(ecoute, 2), (QList<QByteArray>{"$A*CS\r\n", "$C*CS\r\n"}));
    }
};

QTEST_GUILESS_MAIN(TestEmetteurUdp)
#include "test_emetteur_udp.moc"
