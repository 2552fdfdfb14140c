// The TCP server: every client gets every sentence from the moment it connects; a client that
// stops reading is dropped without holding the others up.
#include "emetteur_udp.h"
#include "outils_sorties.h"
#include "serveur_tcp.h"

#include <QSignalSpy>
#include <QTcpServer>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The sentences of `ticks` ticks, each tick's three made unique by the tick number.
QList<QByteArray> trames_du_tick(Source_trames& source, int tick) {
    QList<QByteArray> t = source.tick();
    for (QByteArray& trame : t) {
        trame.insert(trame.indexOf(','), QByteArray::number(tick));
    }
    return t;
}

bool pour_tous(const std::vector<std::unique_ptr<Client_brut>>& clients, qsizetype attendu, size_t sauf) {
    bool tous = true;
    for (size_t i = 0; i < clients.size(); ++i) {
        if (i != sauf) {
            clients[i]->lire();
            tous = tous && clients[i]->recu.size() >= attendu;
        }
    }
    return tous;
}

// Reads until `taille` bytes came, for five seconds at most, with no event served meanwhile:
// what the send itself handed to the system.
void lire_sans_boucle(Client_brut& client, qsizetype taille) {
    for (int essai = 0; essai < 5000 && client.recu.size() < taille; ++essai) {
        client.lire();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

class TestServeurTcp : public QObject {
    Q_OBJECT
private slots:
    void aClientGetsEveryWholeSentenceFromTheMomentItConnects() {
        Serveur_tcp serveur(QHostAddress(QHostAddress::LocalHost), 0);
        QVERIFY2(serveur.ouvrir(), qPrintable(serveur.derniere_erreur()));
        QVERIFY(serveur.port() != 0);
        QCOMPARE(serveur.etat(), QStringLiteral("127.0.0.1:%1, aucun client").arg(serveur.port()));
        Source_trames source;
        QVERIFY(serveur.envoyer("$AVANT,0*CS\r\n")); // nobody listens yet: nothing kept for later

        Client_brut premier(serveur.port());
        QVERIFY(premier.connecte());
        QVERIFY(attendre([&] { return serveur.clients() == 1; }));
        const QList<QByteArray> tick1 = source.tick();
        for (const QByteArray& t : tick1) {
            QVERIFY(serveur.envoyer(t));
        }
        Client_brut second(serveur.port());
        QVERIFY(attendre([&] { return serveur.clients() == 2; }));
        QCOMPARE(serveur.etat(), QStringLiteral("127.0.0.1:%1, 2 clients").arg(serveur.port()));
        const QList<QByteArray> tick2 = source.tick();
        for (const QByteArray& t : tick2) {
            QVERIFY(serveur.envoyer(t));
        }
        const QByteArray attendu1 = tick1.join() + tick2.join();
        const QByteArray attendu2 = tick2.join();
        QVERIFY(attendre([&] {
            premier.lire();
            second.lire();
            return premier.recu.size() >= attendu1.size() && second.recu.size() >= attendu2.size();
        }));
        QCOMPARE(premier.recu, attendu1);
        QCOMPARE(second.recu, attendu2);
    }

    // A sentence is in the system when the send returns: the client gets it without the event
    // loop turning (the window's work after a burst does not hold it back).
    void aSentenceLeavesWithinTheSendItself() {
        Serveur_tcp serveur(QHostAddress(QHostAddress::LocalHost), 0);
        QVERIFY(serveur.ouvrir());
        Client_brut client(serveur.port());
        QVERIFY(attendre([&] { return serveur.clients() == 1; }));
        QByteArray attendu;
        for (const QByteArray& t : Source_trames().tick()) {
            QVERIFY(serveur.envoyer(t));
            attendu += t;
        }
        lire_sans_boucle(client, attendu.size());
        QCOMPARE(client.recu, attendu);
    }

    // A burst held together: none of it before its end, all of it, in order, within the end's
    // own send.
    void aBurstHeldTogetherLeavesAtItsEndInOrder() {
        Serveur_tcp serveur(QHostAddress(QHostAddress::LocalHost), 0);
        QVERIFY(serveur.ouvrir());
        Client_brut client(serveur.port());
        QVERIFY(attendre([&] { return serveur.clients() == 1; }));
        Source_trames source;
        QByteArray attendu;
        for (int tick = 1; tick <= 2; ++tick) {
            const QByteArray avant = attendu;
            serveur.debut_rafale();
            for (const QByteArray& t : trames_du_tick(source, tick)) {
                QVERIFY(serveur.envoyer(t));
                attendu += t;
            }
            QVERIFY(client.lire());
            QCOMPARE(client.recu, avant);
            serveur.fin_rafale();
            lire_sans_boucle(client, attendu.size());
            QCOMPARE(client.recu, attendu);
        }
    }

    // A burst known whole before its sentences leaves at once, one send, and the sentences told
    // after it are not sent again; the next burst goes as usual.
    void aBurstSentWholeAheadLeavesOnceBeforeItsSentences() {
        Serveur_tcp serveur(QHostAddress(QHostAddress::LocalHost), 0);
        QVERIFY(serveur.ouvrir());
        Client_brut client(serveur.port());
        QVERIFY(attendre([&] { return serveur.clients() == 1; }));
        Source_trames source;
        const QList<QByteArray> premiere = trames_du_tick(source, 1);
        serveur.devancer(premiere.join()); // outside a burst: nothing
        serveur.debut_rafale();
        serveur.devancer(premiere.join());
        lire_sans_boucle(client, premiere.join().size());
        QCOMPARE(client.recu, premiere.join());
        for (const QByteArray& t : premiere) {
            QVERIFY(serveur.envoyer(t));
        }
        serveur.fin_rafale();
        const QList<QByteArray> seconde = trames_du_tick(source, 2);
        serveur.debut_rafale();
        for (const QByteArray& t : seconde) {
            QVERIFY(serveur.envoyer(t));
        }
        serveur.fin_rafale();
        const QByteArray attendu = premiere.join() + seconde.join();
        QVERIFY(attendre([&] {
            client.lire();
            return client.recu.size() >= attendu.size();
        }));
        QCOMPARE(client.recu, attendu);
    }

    // 100 clients, one of which stops reading; ticks driven one after the other.
    void ninetyNineClientsGetEverySentenceOfSixtyTicksWhileTheStalledOneIsDropped() {
        // A small queue, so that 60 ticks fill the stalled client's.
        Serveur_tcp serveur(QHostAddress(QHostAddress::LocalHost), 0, 4096);
        QVERIFY(serveur.ouvrir());
        constexpr size_t bloque = 37;
        std::vector<std::unique_ptr<Client_brut>> clients;
        for (size_t i = 0; i < 100; ++i) {
            clients.push_back(std::make_unique<Client_brut>(serveur.port(), i == bloque ? 1024 : 0));
            QVERIFY(clients.back()->connecte());
        }
        QVERIFY(attendre([&] { return serveur.clients() == 100; }));

        Source_trames source;
        QByteArray flot;
        for (int tick = 0; tick < 60; ++tick) {
            for (const QByteArray& t : trames_du_tick(source, tick)) {
                QVERIFY(serveur.envoyer(t));
                flot += t;
            }
            // Served until the readers have this tick, so that only the stalled queue fills.
            QVERIFY2(attendre([&] { return pour_tous(clients, flot.size(), bloque); }),
                     qPrintable(QStringLiteral("tick %1").arg(tick)));
        }
        for (size_t i = 0; i < clients.size(); ++i) {
            if (i != bloque) {
                QCOMPARE(clients[i]->recu, flot);
            }
        }
        QCOMPARE(serveur.clients_coupes(), 1);
        QCOMPARE(serveur.clients(), 99);
        QVERIFY(serveur.derniere_erreur().contains(QStringLiteral("ne lit plus")));
        QVERIFY(serveur.etat().contains(QStringLiteral("99 clients, 1 déconnecté(s) faute de lire")));
        // The stalled client, reading at last, finds a beginning of the stream and the end of it.
        Client_brut& lent = *clients[bloque];
        QVERIFY(attendre([&] { return !lent.lire(); }));
        QVERIFY(lent.recu.size() < flot.size());
        QVERIFY(flot.startsWith(lent.recu));
    }

    void withTheDefaultQueueAStalledClientIsDroppedOnceSixtyFourKibWaitForIt() {
        Serveur_tcp serveur(QHostAddress(QHostAddress::LocalHost), 0);
        QVERIFY(serveur.ouvrir());
        Client_brut lent(serveur.port(), 1024);
        QVERIFY(attendre([&] { return serveur.clients() == 1; }));
        const QByteArray trame = Source_trames().tick().first();
        qint64 envoye = 0;
        for (int i = 0; i < 5000 && serveur.clients() == 1; ++i) {
            QVERIFY(serveur.envoyer(trame));
            envoye += trame.size();
            QCoreApplication::processEvents(); // the system takes what it can
        }
        QCOMPARE(serveur.clients_coupes(), 1);
        // What the client's own small buffer took comes on top of the queue.
        QVERIFY(envoye > Serveur_tcp::file_max_par_defaut);
        QVERIFY(envoye < Serveur_tcp::file_max_par_defaut + 16 * 1024);
    }

    void aClientLeavingInTheMiddleOfASentenceDisturbsNoOne() {
        Serveur_tcp serveur(QHostAddress(QHostAddress::LocalHost), 0);
        QVERIFY(serveur.ouvrir());
        QSignalSpy recu(&serveur, &Puits::recu);
        Client_brut reste(serveur.port());
        auto part = std::make_unique<Client_brut>(serveur.port());
        QVERIFY(attendre([&] { return serveur.clients() == 2; }));
        Source_trames source;
        QByteArray flot;
        for (int tick = 0; tick < 3; ++tick) {
            for (const QByteArray& t : trames_du_tick(source, tick)) {
                QVERIFY(serveur.envoyer(t));
                flot += t;
            }
            if (tick == 1) {
                // It sends half a sentence of its own, reads half of ours and closes with the
                // rest unread: the system resets the connection.
                QVERIFY(part->ecrire("$PABC,12"));
                QVERIFY(attendre([&] { return part->lire(30).size() == 30; }));
                part.reset();
                QVERIFY(attendre([&] { return serveur.clients() == 1; }));
            }
            QVERIFY(attendre([&] {
                reste.lire();
                return reste.recu.size() >= flot.size();
            }));
        }
        QCOMPARE(reste.recu, flot);
        QCOMPARE(serveur.clients_coupes(), 0);
        QVERIFY(!recu.isEmpty());
        QCOMPARE(recu.first().at(0).toByteArray(), QByteArray("$PABC,12"));
    }

    // A listener with nothing to say may close its sending side at once (nc -N, ncat
    // --recv-only): it is still connected, and gets every sentence.
    void aClientThatClosedItsSendingSideStillGetsEverySentence() {
        Serveur_tcp serveur(QHostAddress(QHostAddress::LocalHost), 0);
        QVERIFY(serveur.ouvrir());
        QSignalSpy recu(&serveur, &Puits::recu);
        Client_brut client(serveur.port());
        QVERIFY(client.ecrire("$PABC*CS\r\n"));
        client.fermer_envoi();
        // Its bytes came, and the end of them right behind.
        QVERIFY(attendre([&] { return !recu.isEmpty(); }));
        QTest::qWait(20);
        Source_trames source;
        const QList<QByteArray> tick = source.tick();
        for (const QByteArray& t : tick) {
            QVERIFY(serveur.envoyer(t));
        }
        QVERIFY(attendre([&] { return !client.lire() || client.recu.size() >= tick.join().size(); }));
        QCOMPARE(client.recu, tick.join());
        QCOMPARE(serveur.clients(), 1);
    }

    void bytesFromClientsAreReportedForTheReceivePane() {
        Serveur_tcp serveur(QHostAddress(QHostAddress::LocalHost), 0);
        QVERIFY(serveur.ouvrir());
        QSignalSpy recu(&serveur, &Puits::recu);
        Client_brut client(serveur.port());
        QVERIFY(attendre([&] { return serveur.clients() == 1; }));
        QVERIFY(client.ecrire("$PMGNCMD,VERSION*CS\r\n"));
        QByteArray tout;
        QVERIFY(attendre([&] {
            for (; !recu.isEmpty(); recu.removeFirst()) {
                tout += recu.first().at(0).toByteArray();
            }
            return tout.size() >= 21;
        }));
        QCOMPARE(tout, QByteArray("$PMGNCMD,VERSION*CS\r\n"));
    }

    void aPortInUseIsNamedAndTheOtherOutputsGoOn() {
        QTcpServer occupant;
        QVERIFY(occupant.listen(QHostAddress::LocalHost, 0));
        Serveur_tcp serveur(QHostAddress(QHostAddress::LocalHost), occupant.serverPort());
        QSignalSpy change(&serveur, &Puits::etat_change);
        QVERIFY(!serveur.ouvrir());
        QVERIFY(!serveur.ouvert());
        QCOMPARE(serveur.derniere_erreur(),
                 QStringLiteral("Port TCP %1 déjà utilisé (127.0.0.1)").arg(occupant.serverPort()));
        QVERIFY(!change.isEmpty());
        QVERIFY(!serveur.envoyer("$GPGGA*CS\r\n"));
        Emetteur_udp udp("127.0.0.1", port_libre(SOCK_DGRAM));
        QVERIFY(udp.ouvrir());
        QVERIFY(udp.envoyer("$GPGGA*CS\r\n"));
    }

    void turnedOffAndOnWhileRunningOnTheSamePort() {
        Serveur_tcp serveur(QHostAddress(QHostAddress::LocalHost), port_libre());
        QVERIFY(serveur.ouvrir());
        const quint16 port = serveur.port();
        Client_brut avant(port);
        QVERIFY(attendre([&] { return serveur.clients() == 1; }));
        serveur.fermer();
        QCOMPARE(serveur.clients(), 0);
        QCOMPARE(serveur.etat(), QStringLiteral("fermé"));
        QVERIFY(attendre([&] { return !avant.lire(); })); // its connection is closed
        QVERIFY(!serveur.envoyer("$X*CS\r\n"));

        QVERIFY2(serveur.ouvrir(), qPrintable(serveur.derniere_erreur()));
        QCOMPARE(serveur.port(), port);
        Client_brut apres(port);
        QVERIFY(attendre([&] { return serveur.clients() == 1; }));
        QVERIFY(serveur.envoyer("$GPVTG,1*CS\r\n"));
        QVERIFY(attendre([&] {
            apres.lire();
            return apres.recu.size() >= 13;
        }));
        QCOMPARE(apres.recu, QByteArray("$GPVTG,1*CS\r\n"));
    }

    // The run's last sentences are handed over and the output closed before the event loop
    // turns again (the end of a headless run): a client still gets them.
    void closedRightAfterTheLastSentenceTheClientStillGetsIt() {
        Serveur_tcp serveur(QHostAddress(QHostAddress::LocalHost), 0);
        QVERIFY(serveur.ouvrir());
        Client_brut client(serveur.port());
        QVERIFY(attendre([&] { return serveur.clients() == 1; }));
        Source_trames source;
        const QList<QByteArray> tick = source.tick();
        for (const QByteArray& t : tick) {
            QVERIFY(serveur.envoyer(t));
        }
        serveur.fermer();
        QVERIFY(attendre([&] { return !client.lire(); }));
        QCOMPARE(client.recu, tick.join());
    }
};

QTEST_GUILESS_MAIN(TestServeurTcp)
#include "test_serveur_tcp.moc"
