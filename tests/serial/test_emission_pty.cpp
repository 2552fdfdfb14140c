// Ticks emitted through the real pane widget and our component on a pseudo-terminal.
#include "comm_port_driver.h"
#include "erreurs.h"
#include "pty_test.h"
#include "tick_qt.h"

#include <QTest>
#include <QTextBlock>

namespace {

const QByteArray GGA = "$GPGGA,140509.00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,*CS";
const QByteArray VTG = "$GPVTG,0.0,T,0.0,M,0.00,N,0.0,K,A*CS";
const QByteArray RMC = "$GPRMC,140509.00,A,4528.2066,N,00205.7045,E,0.00,0.0,150904,-1.6,E,A*CS";
// The order on the wire is also that of the cochees boxes: 0 for GGA, 1 for VTG, 2 for RMC.
const QByteArray tick_complet = GGA + "\r\n" + VTG + "\r\n" + RMC + "\r\n";

// An empty document still has one block, so blockCount alone would report 1 for an empty pane.
int lignes(const QPlainTextEdit& memo) {
    return memo.document()->isEmpty() ? 0 : memo.document()->blockCount();
}

// A log that cannot be opened reads as empty. The name is relative, so the current directory
// decides which file is read.
QByteArray journal_lu() {
    QFile f("mesure.txt");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// This first line of the log ends with CR LF too, so counts of line ends include it.
QByteArray entete() {
    return QByteArray::fromStdString(identification_programme()) +
           " trames_emises,$GPGGA, $GPVTG, $GPRMC\r\n";
}

} // namespace

class TestEmissionPty : public QObject {
    Q_OBJECT
private slots:
    // sortie comes last because it is given the pane, the port and the log.
    void init() {
        pty = std::make_unique<Pty>();
        QVERIFY(pty->valide());
        travail = std::make_unique<Dossier_travail>();
        QVERIFY(travail->lier(1, pty->chemin()));
        journal.creer();
        memo = std::make_unique<QPlainTextEdit>();
        port = std::make_unique<CommPortDriver>();
        sortie = std::make_unique<Sortie_qt>(*memo, *port, journal);
    }
    // Reverse order of init: sortie goes before the pane and port it works with, and the terminal
    // goes last, after the port is closed.
    void cleanup() {
        sortie.reset();
        port.reset();
        memo.reset();
        travail.reset();
        pty.reset();
    }

    void wireCarriesTheSentencesEachWithCrLf() {
        QVERIFY(port->Connect());
        Simulation sim;
        sim.tick(*sortie);
        QCOMPARE(pty->lire(tick_complet.size()), tick_complet);
        // The pane holds one block per sentence, which toPlainText joins with a bare LF; CR LF
        // exists only on the wire and in the log.
        QCOMPARE(memo->toPlainText().toLatin1(), GGA + "\n" + VTG + "\n" + RMC);
        QCOMPARE(journal_lu(), entete() + tick_complet);
        QVERIFY(pty->lire_tout().isEmpty()); // nothing between ticks
    }

    void onlyCheckedSentencesGoOnTheWire() {
        QVERIFY(port->Connect());
        Simulation sim;
        sortie->cochees[0] = false;
        sortie->cochees[2] = false;
        sim.tick(*sortie);
        QCOMPARE(pty->lire_tout(), VTG + "\r\n");
        QCOMPARE(lignes(*memo), 1);
        // By reference, so the real boxes are cleared. The next tick then adds nothing to the wire
        // or the log.
        for (bool& b : sortie->cochees) {
            b = false;
        }
        sim.tick(*sortie);
        QVERIFY(pty->lire_tout().isEmpty());
        QCOMPARE(journal_lu(), entete() + VTG + "\r\n");
    }

    void closedPortStillFeedsPaneAndLog() {
        Simulation sim;
        sim.tick(*sortie);
        sim.tick(*sortie);
        QVERIFY(pty->lire_tout().isEmpty());
        // Two ticks of three sentences; neither the pane nor the log depends on the port being
        // open.
        QCOMPARE(lignes(*memo), 6);
        QCOMPARE(journal_lu(), entete() + tick_complet + tick_complet);
    }

    void typedTextWithoutLineBreakKeepsTheSentenceOnItsOwnLine() {
        QVERIFY(port->Connect());
        memo->setPlainText(QString::fromUtf8("noté à la main"));
        Simulation sim;
        sortie->cochees[0] = false;
        sortie->cochees[2] = false;
        sim.tick(*sortie);
        QCOMPARE(pty->lire_tout(), VTG + "\r\n");
        QCOMPARE(memo->document()->lastBlock().text().toLatin1(), VTG);
        // The typed line has no line end, so the sentence must open a new block: one typed line
        // and one VTG.
        QCOMPARE(lignes(*memo), 2);
    }

    // The limit is checked on the count before the tick, not before each sentence. With 500 lines
    // the tick adds three, giving 503; with 501 the pane is emptied first and holds 3. A check
    // before each sentence would clear the 500 case midway.
    void paneLimit_data() {
        QTest::addColumn<int>("avant");
        QTest::addColumn<int>("apres");
        QTest::newRow("500 kept") << 500 << 503;
        QTest::newRow("501 cleared") << 501 << 3;
    }
    void paneLimit() {
        QFETCH(int, avant);
        QFETCH(int, apres);
        QStringList l;
        for (int i = 0; i < avant; ++i) {
            l << QString::number(i);
        }
        memo->setPlainText(l.join('\n'));
        // Confirms that the joined text, which has no final line end, gives exactly the intended
        // number of blocks.
        QCOMPARE(lignes(*memo), avant);
        Simulation sim;
        sim.tick(*sortie);
        QCOMPARE(lignes(*memo), apres);
    }

    void farEndClosedMidRunKeepsEmitting() {
        QVERIFY(port->Connect());
        Simulation sim;
        sim.tick(*sortie);
        QCOMPARE(pty->lire(tick_complet.size()), tick_complet);
        pty->fermer_maitre();
        for (int i = 0; i < 5; ++i) {
            sim.tick(*sortie);
            QTest::qWait(60); // let the poll see the hang-up
        }
        // The device is known gone: a tick's writes return at once, they never wait for it.
        QVERIFY2(port->perdu(), "ticks wait on a vanished device");
        // One tick before the hang-up and five after, three sentences each: 18.
        QCOMPARE(lignes(*memo), 18);
        // Every sentence is logged; the session marks in the log where the line stopped.
        QCOMPARE(journal_lu().count("\r\n"), 1 + 18);
    }

    // A CR pasted into the mode indicator once split the sentence in the pane, so the wire
    // got only "*CS": the field is empty instead, and wire and log hold the same bytes.
    void lineEndInAComboNeverSplitsTheSentence() {
        QVERIFY(port->Connect());
        Simulation sim;
        sim.vivants.texte_mode_indicator = "\rX";
        // The changed text has to go through this object before the tick; the object itself is not
        // kept.
        Lectures_variables(sim.etat, sim.vivants);
        sim.tick(*sortie);
        // The empty mode indicator removes one character from VTG and one from RMC, hence two
        // bytes fewer than a full tick.
        const QByteArray fil = pty->lire(tick_complet.size() - 2);
        QVERIFY(fil.startsWith(GGA + "\r\n$GPVTG,0.0,T,0.0,M,0.00,N,0.0,K,*CS\r\n$GPRMC,"));
        QCOMPARE(journal_lu(), entete() + fil);
        // Three line ends for three sentences: the pasted CR has added none.
        QCOMPARE(fil.count("\r\n"), 3);
    }

    // Shows the order within a tick: the first sentence reaches the wire and the pane, then
    // writing the log throws, and VTG and RMC are not sent.
    void deletedLogEndsTheTickAfterItsFirstSentence() {
        QVERIFY(port->Connect());
        QFile::remove("mesure.txt");
        Simulation sim;
        try {
            sim.tick(*sortie);
            QFAIL("no error");
        } catch (const Erreur_es& e) {
            QCOMPARE(std::string(e.what()), std::string("Fichier introuvable"));
        }
        QCOMPARE(pty->lire_tout(), GGA + "\r\n");
        QCOMPARE(lignes(*memo), 1);
        // The failed write must not create the log again.
        QVERIFY(!QFile::exists("mesure.txt"));
    }

private:
    std::unique_ptr<Pty> pty;
    std::unique_ptr<Dossier_travail> travail;
    Journal journal;
    std::unique_ptr<QPlainTextEdit> memo;
    std::unique_ptr<CommPortDriver> port;
    std::unique_ptr<Sortie_qt> sortie;
};

// The pane is a widget, so a full application object is needed.
QTEST_MAIN(TestEmissionPty)
#include "test_emission_pty.moc"
