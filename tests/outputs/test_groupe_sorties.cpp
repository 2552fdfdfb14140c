// The outputs as the operator sets them: all three fed at once, kept while their settings stay,
// remade when they move, one that cannot open leaving the others running.
#include "emetteur_udp.h"
#include "groupe_sorties.h"
#include "outils_sorties.h"
#include "puits_pty.h"
#include "serveur_tcp.h"

#include <QFileInfo>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUdpSocket>

namespace {

const QByteArray trame = "$GPTXT,01,01,02,groupe*CS\r\n";

struct Banc {
    QTemporaryDir dossier;
    QUdpSocket ecoute_udp;
    Reglages_sorties reglages;

    Banc() {
        ecoute_udp.bind(QHostAddress::LocalHost, 0);
        reglages.pty = reglages.tcp = reglages.udp = true;
        reglages.chemin_pty = dossier.filePath("gps-virtuel");
        reglages.port_tcp = 0; // a free one, read back from the server
        reglages.port_udp = ecoute_udp.localPort();
    }
};

} // namespace

class TestGroupeSorties : public QObject {
    Q_OBJECT
private slots:
    void everyOutputOnGetsEverySentenceAndClientBytesAreReported() {
        Banc b;
        Groupe_sorties g;
        QSignalSpy recu(&g, &Puits::recu);
        QCOMPARE(g.appliquer(b.reglages), QStringList());
        QVERIFY(g.ouvert());
        QVERIFY(QFileInfo(b.reglages.chemin_pty).isSymLink());
        Ecouteur ecouteur(b.reglages.chemin_pty);
        QVERIFY(ecouteur.valide());
        Client_brut client(g.tcp()->port());
        QVERIFY(attendre([&] { return g.tcp()->clients() == 1 && g.pty()->ecouteur_branche(); }));

        QVERIFY(g.envoyer(trame));
        QCOMPARE(ecouteur.lire(trame.size(), 2000), trame);
        QVERIFY(attendre([&] { return client.lire() && client.recu == trame; }));
        QVERIFY(attendre([&] { return b.ecoute_udp.hasPendingDatagrams(); }));
        QCOMPARE(b.ecoute_udp.receiveDatagram().data(), trame);

        QVERIFY(client.ecrire("$PXXX,tcp\r\n"));
        QVERIFY(ecouteur.ecrire("$PXXX,pty\r\n"));
        QVERIFY(attendre([&] { return recu.size() >= 2; }));
        QByteArray tout;
        for (const auto& r : recu) {
            tout += r.at(0).toByteArray();
        }
        QVERIFY(tout.contains("$PXXX,tcp\r\n"));
        QVERIFY(tout.contains("$PXXX,pty\r\n"));
    }

    void unchangedSettingsKeepTheOutputsAndMovedOnesRemakeThem() {
        Banc b;
        Groupe_sorties g;
        QCOMPARE(g.appliquer(b.reglages), QStringList());
        Serveur_tcp* const serveur = g.tcp();
        Client_brut client(serveur->port());
        QVERIFY(attendre([&] { return serveur->clients() == 1; }));

        // Applied again as is: the same server, its client still served.
        QCOMPARE(g.appliquer(b.reglages), QStringList());
        QCOMPARE(g.tcp(), serveur);
        QVERIFY(g.envoyer(trame));
        QVERIFY(attendre([&] { return client.lire() && client.recu == trame; }));

        // The virtual port off: its link goes; on again at another path: a new link there.
        b.reglages.pty = false;
        QCOMPARE(g.appliquer(b.reglages), QStringList());
        QVERIFY(!g.pty());
        QVERIFY(!QFileInfo::exists(b.reglages.chemin_pty) && !QFileInfo(b.reglages.chemin_pty).isSymLink());
        b.reglages.pty = true;
        b.reglages.chemin_pty = b.dossier.filePath("autre");
        QCOMPARE(g.appliquer(b.reglages), QStringList());
        QVERIFY(QFileInfo(b.reglages.chemin_pty).isSymLink());

        // The server moved to another port: the old one's client is let go.
        b.reglages.port_tcp = port_libre();
        QCOMPARE(g.appliquer(b.reglages), QStringList());
        QCOMPARE(g.tcp()->port(), b.reglages.port_tcp);
        QVERIFY(attendre([&] { return !client.lire(); }));

        // Everything off: nothing open, nothing sent, nothing left on disk.
        b.reglages.pty = b.reglages.tcp = b.reglages.udp = false;
        QCOMPARE(g.appliquer(b.reglages), QStringList());
        QVERIFY(!g.ouvert());
        QVERIFY(!g.pty() && !g.tcp() && !g.udp());
        QVERIFY(!QFileInfo(b.reglages.chemin_pty).isSymLink());
    }

    void oneOutputThatCannotOpenLeavesTheOthersRunningAndIsTriedAgain() {
        Banc b;
        QTcpServer occupant;
        QVERIFY(occupant.listen(QHostAddress::LocalHost, 0));
        b.reglages.port_tcp = occupant.serverPort();
        Groupe_sorties g;
        const QStringList echecs = g.appliquer(b.reglages);
        QCOMPARE(echecs.size(), 1);
        QVERIFY2(echecs.first().contains(QString::number(occupant.serverPort())), qPrintable(echecs.first()));
        QVERIFY(!g.tcp()->ouvert());
        QCOMPARE(g.derniere_erreur(), echecs.first());
        QVERIFY(g.pty()->ouvert() && g.udp()->ouvert());
        QVERIFY(g.envoyer(trame));
        QVERIFY(attendre([&] { return b.ecoute_udp.hasPendingDatagrams(); }));

        // The port freed, applying the same settings opens it.
        occupant.close();
        QCOMPARE(g.appliquer(b.reglages), QStringList());
        QVERIFY(g.tcp()->ouvert());
        QVERIFY(g.derniere_erreur().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestGroupeSorties)
#include "test_groupe_sorties.moc"
