// A far end that never reads: the synchronous send gives up after 4 s and the port stays
// usable; the emission never waits at all. Slow (about 4 s).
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
        // Never sooner; how much later is a figure of bench/probe_delais_serie.
        QVERIFY2(ecoule >= 4000, qPrintable(QString::number(ecoule)));

        // Nothing was lost before the give-up, and the port is still open and working.
        QVERIFY(port.connected());
        QCOMPARE(pty.lire(-resultat, 1000).size(), qsizetype(-resultat));
        QCOMPARE(port.SendData("$GPVTG*CS", 9), 9);
        QCOMPARE(pty.lire(9), QByteArray("$GPVTG*CS"));
    }

    // A reader that stops: the emission never waits for it, holds back whole the sentences the
    // line cannot take, finishes the one it had begun, and the flow resumes once it drains. The
    // log holds every sentence; the wire holds whole sentences only.
    void stalledReaderNeverWaitsAndNeverGetsATornSentence() {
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

        int ticks = 0;
        while (!port.sortieRetenue() && ticks < 5000) {
            sim.tick(sortie);
            ++ticks;
        }
        QVERIFY(port.sortieRetenue());
        QVERIFY(port.octetsEnReserve() > 0); // the rest of a sentence begun, kept
        for (int i = 0; i < 5; ++i)
            sim.tick(sortie);
        ticks += 5;
        QCOMPARE(sortie.statuts, QStringList{QString::fromUtf8("Port série bloqué")});

        QByteArray fil;
        for (int i = 0; i < 50 && port.sortieRetenue(); ++i)
            fil += pty.lire(1 << 20, 20);
        QVERIFY(!port.sortieRetenue()); // drained, the kept rest included
        sim.tick(sortie);
        ++ticks;
        fil += pty.lire(1 << 20, 300);
        QCOMPARE(sortie.statuts, QStringList({QString::fromUtf8("Port série bloqué"),
                                              QString::fromUtf8("Port série ouvert")}));

        QVERIFY(fil.endsWith(sim.trame_courante + "\r\n"));
        for (const QByteArray& ligne : fil.split('\n').mid(0, fil.count('\n')))
            QVERIFY2(ligne.startsWith("$GP") && ligne.endsWith("*CS\r"), ligne.constData());
        QCOMPARE(lignes_du_journal().count("\r\n"), 3 * ticks);
        // What the line got is the log's sentences in order, some left out whole.
        const QList<QByteArray> journalisees = lignes_du_journal().split('\n');
        qsizetype depuis = 0;
        for (const QByteArray& ligne : fil.split('\n').mid(0, fil.count('\n'))) {
            const qsizetype ici = journalisees.indexOf(ligne, depuis);
            QVERIFY2(ici >= 0, ligne.constData());
            depuis = ici + 1;
        }
    }
};

QTEST_MAIN(TestEnvoiBloque)
#include "test_envoi_bloque.moc"
