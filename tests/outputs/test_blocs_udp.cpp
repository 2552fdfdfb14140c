// The UDP sender with tag blocks, its clock pinned: the bytes of each layout on a real socket
// (checksums computed apart, with Python), and the kind of output made from the settings.
#include "emetteur_udp.h"
#include "genres_sorties.h"
#include "outils_sorties.h"

#include <QUdpSocket>

class TestBlocsUdp : public QObject {
    Q_OBJECT
private slots:
    void octets_du_datagramme_data() {
        QTest::addColumn<int>("blocs");
        QTest::addColumn<qint64>("secondes");
        QTest::addColumn<QByteArray>("datagramme");
        const QByteArray gga = "$GPGGA,1*CS\r\n";
        QTest::newRow("none") << int(Blocs_udp::aucun) << qint64{1700000000} << gga;
        QTest::newRow("tag block") << int(Blocs_udp::etiquette) << qint64{1700000000}
                                   << "\\s:SIMGPS,c:1700000000*29\\" + gga;
        QTest::newRow("time 0") << int(Blocs_udp::etiquette) << qint64{0} << "\\s:SIMGPS,c:0*1F\\" + gga;
        QTest::newRow("450") << int(Blocs_udp::iec_450) << qint64{1700000000}
                             << QByteArray("UdPbC\0", 6) + "\\s:SIMGPS,c:1700000000*29\\" + gga;
    }
    void octets_du_datagramme() {
        QFETCH(int, blocs);
        QFETCH(qint64, secondes);
        QFETCH(QByteArray, datagramme);
        QUdpSocket ecoute;
        QVERIFY(ecoute.bind(QHostAddress::LocalHost, 0));
        Reglages_sorties r;
        r.udp = true;
        r.port_udp = ecoute.localPort();
        r.blocs_udp = static_cast<Blocs_udp>(blocs);
        std::unique_ptr<Puits> puits;
        for (const Genre_sortie& g : genres_sorties()) {
            if (QLatin1String(g.nom) == QLatin1String("udp"))
                puits = g.fabriquer(r);
        }
        auto* udp = qobject_cast<Emetteur_udp*>(puits.get());
        QVERIFY(udp);
        // The settings' layout, the clock pinned.
        QCOMPARE(int(udp->blocs()), blocs);
        udp->regler_blocs(udp->blocs(), [secondes] { return secondes; });
        QVERIFY(udp->ouvrir());
        QVERIFY(udp->envoyer("$GPGGA,1*CS\r\n"));
        QVERIFY(attendre([&] { return ecoute.hasPendingDatagrams(); }));
        QByteArray d(ecoute.pendingDatagramSize(), '\0');
        ecoute.readDatagram(d.data(), d.size());
        QCOMPARE(d, datagramme);
    }

    // Another layout is another output: it is made again.
    void autre_disposition_autre_sortie() {
        Reglages_sorties a, b;
        b.blocs_udp = Blocs_udp::iec_450;
        for (const Genre_sortie& g : genres_sorties()) {
            if (QLatin1String(g.nom) == QLatin1String("udp")) {
                QVERIFY(g.meme(a, a));
                QVERIFY(!g.meme(a, b));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestBlocsUdp)
#include "test_blocs_udp.moc"
