// A far end that never reads: the send gives up, and the port stays usable. Slow (about 4 s).
#include "comm_port_driver.h"
#include "pty_test.h"
#include "tick_qt.h"

#include <QTest>

namespace {

// Each tick's sentences as Sortie_qt sends them, with the status texts they cause.
class Sortie_suivie : public Sortie_qt {
public:
    using Sortie_qt::Sortie_qt;
    void emettre(const std::string& trame) override {
        const std::string texte = suivi_.apres(emettre_trame(trame, panneau_, port_, journal_));
        if (!texte.empty())
            statuts << QString::fromLatin1(texte.c_str());
    }
    QStringList statuts;

private:
    Suivi_ligne suivi_;
};

QByteArray lignes_du_journal() {
    QFile f("mesure.txt");
    const QByteArray tout = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    return tout.mid(tout.indexOf("\r\n") + 2);
}

} // namespace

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

    // A reader that stops: one 4 s give-up, then held-back ticks that wait for nothing, a log
    // that holds only what went out whole, and the flow back once the queue drains.
    void stalledReaderCostsOneGiveUpAndTheLogTellsTheTruth() {
        Pty pty;
        QVERIFY(pty.valide());
        Dossier_travail travail;
        QVERIFY(travail.lier(1, pty.chemin()));
        Journal journal;
        journal.creer();
        QPlainTextEdit memo;
        CommPortDriver port;
        QVERIFY(port.Connect());
        Sortie_suivie sortie(memo, port, journal);
        Simulation sim;

        QElapsedTimer chrono;
        chrono.start();
        int ticks = 0;
        while (!port.sortieRetenue() && ticks < 5000) {
            sim.tick(sortie);
            ++ticks;
        }
        QVERIFY(port.sortieRetenue());
        QVERIFY2(chrono.elapsed() < 7000, qPrintable(QString::number(chrono.elapsed())));
        QCOMPARE(sortie.statuts, QStringList{QString::fromUtf8("Port série bloqué")});

        // Later ticks neither write nor wait while the queue stays full.
        chrono.restart();
        for (int i = 0; i < 5; ++i)
            sim.tick(sortie);
        QVERIFY2(chrono.elapsed() < 1000, qPrintable(QString::number(chrono.elapsed())));

        QByteArray fil = pty.lire(1 << 20, 300);
        QVERIFY(!port.sortieRetenue()); // drained
        sim.tick(sortie);
        fil += pty.lire(1 << 20, 300);
        QCOMPARE(sortie.statuts, QStringList({QString::fromUtf8("Port série bloqué"),
                                              QString::fromUtf8("Port série ouvert")}));

        // Every logged line went out whole and in order; the cut one is not logged, and the next
        // sentence sent ends its line first, so no sentence is glued to it.
        const QByteArray journalisees = lignes_du_journal();
        const qsizetype non_journalisees = fil.count("\r\n") - journalisees.count("\r\n");
        QVERIFY2(non_journalisees == 0 || non_journalisees == 1, fil.constData());
        for (qsizetype i = fil.indexOf('$', 1); i > 0; i = fil.indexOf('$', i + 1))
            QVERIFY2(fil.at(i - 1) == '\n', fil.mid(std::max<qsizetype>(0, i - 40), 80).constData());
        qsizetype depuis = 0;
        for (const QByteArray& ligne : journalisees.split('\n')) {
            if (ligne.isEmpty())
                continue;
            const qsizetype ici = fil.indexOf(ligne + "\n", depuis);
            QVERIFY2(ici >= 0, ligne.constData());
            depuis = ici + ligne.size() + 1;
        }
        QVERIFY(fil.endsWith(sim.trame_courante + "\r\n"));
    }
};

QTEST_MAIN(TestEnvoiBloque)
#include "test_envoi_bloque.moc"
