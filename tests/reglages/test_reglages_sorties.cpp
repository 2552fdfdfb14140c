// The text forms of the outputs' addresses, as the command line and simu_gps.ini give them.
#include "reglages_sorties.h"

#include <QTest>

// Each test method runs once per row of the _data method that bears its name plus "_data". A row
// gives the text, whether it must be read and the expected parts; where lu is false, the "" and 0
// are fillers that are not compared.
class TestReglagesSorties : public QObject {
    Q_OBJECT
private slots:
    void tcpListeningAddress_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("lu");
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<int>("port");
        // A bare port is enough for listening, whereas the UDP table refuses the same "10110"
        // because it names no destination.
        QTest::newRow("port alone stays on loopback") << "10110" << true << "127.0.0.1" << 10110;
        QTest::newRow("all interfaces") << "0.0.0.0:2000" << true << "0.0.0.0" << 2000;
        QTest::newRow("ipv6 in brackets") << "[::1]:10110" << true << "::1" << 10110;
        // 65535 is the largest 16-bit port. The 65536 row must be refused on its value, as
        // narrowing it to 16 bits would give 0.
        QTest::newRow("highest port") << "127.0.0.1:65535" << true << "127.0.0.1" << 65535;
        QTest::newRow("port 0") << "0" << false << "" << 0;
        QTest::newRow("port too big") << "65536" << false << "" << 0;
        QTest::newRow("host name") << "localhost:10110" << false << "" << 0;
        QTest::newRow("ipv6 without brackets") << "::1:10110" << false << "" << 0;
        QTest::newRow("no port") << "127.0.0.1:" << false << "" << 0;
        QTest::newRow("no address") << ":10110" << false << "" << 0;
        QTest::newRow("sign") << "+10110" << false << "" << 0;
        QTest::newRow("bad address") << "300.1.2.3:10110" << false << "" << 0;
        QTest::newRow("empty") << "" << false << "" << 0;
    }
    void tcpListeningAddress() {
        QFETCH(QString, texte);
        QFETCH(bool, lu);
        const auto r = lire_ecoute_tcp(texte);
        // QCOMPARE leaves the method when it fails, so r is dereferenced below only when it holds
        // a value.
        QCOMPARE(r.has_value(), lu);
        if (lu) {
            QFETCH(QString, adresse);
            QFETCH(int, port);
            QCOMPARE(r->adresse, adresse);
            QCOMPARE(int(r->port), port);
            // Round trip: the pair is written as text and read again. For "::1" this works only if
            // the writer puts the brackets back. The value_or turns an unreadable text into a
            // plain mismatch instead of a dereferenced empty optional.
            QCOMPARE(
                lire_ecoute_tcp(ecrire_adresse_port(r->adresse, r->port)).value_or(Adresse_port{}).adresse,
                adresse);
        }
    }

    void udpDestination_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("lu");
        QTest::addColumn<QString>("hote");
        QTest::addColumn<int>("port");
        QTest::newRow("loopback") << "127.0.0.1:10111" << true << "127.0.0.1" << 10111;
        QTest::newRow("broadcast") << "192.168.1.255:10110" << true << "192.168.1.255" << 10110;
        QTest::newRow("multicast") << "239.192.0.1:10110" << true << "239.192.0.1" << 10110;
        // Names are accepted as a destination, while a listening address must be numeric.
        QTest::newRow("host name") << "traceur.local:10110" << true << "traceur.local" << 10110;
        QTest::newRow("ipv6") << "[ff02::1]:10110" << true << "ff02::1" << 10110;
        QTest::newRow("port alone") << "10110" << false << "" << 0;
        QTest::newRow("no port") << "127.0.0.1" << false << "" << 0;
        QTest::newRow("odd name") << "a b:10110" << false << "" << 0;
        QTest::newRow("port 0") << "127.0.0.1:0" << false << "" << 0;
    }
    void udpDestination() {
        QFETCH(QString, texte);
        QFETCH(bool, lu);
        const auto r = lire_destination_udp(texte);
        QCOMPARE(r.has_value(), lu);
        if (lu) {
            QFETCH(QString, hote);
            QFETCH(int, port);
            QCOMPARE(r->adresse, hote);
            QCOMPARE(int(r->port), port);
        }
    }
};

// No application object is created: these are plain text conversions that need no event loop.
QTEST_APPLESS_MAIN(TestReglagesSorties)
#include "test_reglages_sorties.moc"
