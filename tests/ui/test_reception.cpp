/*
 * Hands bytes in chunks to CommPortDriverReceiveData, as a serial port would deliver them, and
 * checks the text blocks a QPlainTextEdit ends up with. Tables fix the rules for CR, LF, backspace
 * and control bytes. For long lines and random traffic the same chunks also go to
 * Modele_reception, whose text must equal that of texte_recu, which joins the display cuts back.
 * The two trimming tests call preparer_reception on the pane before filling it. No state passes
 * between tests: each case builds its own pane.
 */
#include "modele_reception.h"
#include "reception.h"

#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>

namespace {

// The pane's lines are its blocks; an empty pane has none.
QStringList lignes(const QPlainTextEdit& memo) {
    QStringList l;
    const QTextDocument& doc = *memo.document();
    // A QTextDocument keeps one block even with no text, so without this test an empty pane would
    // read as one empty line instead of an empty list.
    if (doc.isEmpty()) {
        return l;
    }
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        l << b.text();
    }
    return l;
}

// The length goes with the pointer, so a zero byte inside a chunk counts as data and does not end
// it.
void recevoir(QPlainTextEdit& memo, const QByteArray& morceau) {
    CommPortDriverReceiveData(memo, morceau.constData(), int32_t(morceau.size()));
}

class Compteur_peintures : public QObject {
public:
    int n = 0;
    // Returning false lets the paint go on to the viewport: the filter counts and blocks nothing.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++n;
        }
        return false;
    }
};

} // namespace

using Morceaux = QList<QByteArray>;

class TestReception : public QObject {
    Q_OBJECT
private slots:
    void appendsChunks_data() {
        QTest::addColumn<QString>("avant");
        QTest::addColumn<Morceaux>("morceaux");
        QTest::addColumn<QStringList>("apres");
        const QString vide;
        QTest::newRow("line split over two chunks")
            << vide << Morceaux{"AB", "C\r\n"} << QStringList{"ABC", ""};
        QTest::newRow("LF never ends a line") << vide << Morceaux{"A\nB\n"} << QStringList{"AB"};
        QTest::newRow("CR CR gives an empty line") << vide << Morceaux{"A\r\rB"} << QStringList{"A", "", "B"};
        QTest::newRow("lone CR like CR LF") << vide << Morceaux{"A\rB\r\nC"} << QStringList{"A", "B", "C"};
        QTest::newRow("CR on an empty pane") << vide << Morceaux{"\r"} << QStringList{"", ""};
        // Backspace stops at the start of the current line: the CR before it stays, whether it
        // came in the same chunk or an earlier one.
        QTest::newRow("backspace after CR") << vide << Morceaux{"A\r\b"} << QStringList{"A", ""};
        QTest::newRow("backspace after CR, next chunk")
            << vide << Morceaux{"A\r", "\b"} << QStringList{"A", ""};
        QTest::newRow("backspace in a later chunk") << vide << Morceaux{"ABC", "\b"} << QStringList{"AB"};
        // A chunk that does nothing but erase the whole last line leaves it on screen, and the
        // erasure is not remembered: A, backspace and B in three chunks give AB. With the B in the
        // same chunk as the backspace, the line is rewritten as B.
        QTest::newRow("lone backspace leaves the pane") << vide << Morceaux{"A", "\b"} << QStringList{"A"};
        QTest::newRow("lone backspace then B") << vide << Morceaux{"A", "\b", "B"} << QStringList{"AB"};
        QTest::newRow("backspace and B together") << vide << Morceaux{"A", "\bB"} << QStringList{"B"};
        QTest::newRow("backspace and CR together") << vide << Morceaux{"A", "\b\r"} << QStringList{"", ""};
        QTest::newRow("more backspaces than characters")
            << vide << Morceaux{"AB", "\b\b\b\bZ"} << QStringList{"Z"};
        QTest::newRow("backspace on an empty pane") << vide << Morceaux{"\b"} << QStringList{};
        QTest::newRow("backspace within a chunk") << vide << Morceaux{"AX\bB\r"} << QStringList{"AB", ""};
        QTest::newRow("operator text is continued")
            << QString("tapé") << Morceaux{" ici\r"} << QStringList{"tapé ici", ""};
        QTest::newRow("earlier lines untouched")
            << QString("L1\nL2") << Morceaux{"\b\b3\r"} << QStringList{"L1", "3", ""};
        // 0x80 is the euro sign in Windows-1252, where Latin-1 has a control code; 0x81 has no
        // character there and keeps its value as U+0081.
        QTest::newRow("Windows-1252, one character per byte")
            << vide << Morceaux{QByteArray("\xB0\x80\xE9\x81\xFF", 5)}
            << QStringList{QString::fromUtf8("°€é") + QChar(0x81) + QChar(0xFF)};
        QTest::newRow("markup stays text")
            << vide << Morceaux{"<b>x</b>&amp;"} << QStringList{"<b>x</b>&amp;"};
        // Control bytes show as the symbol at U+2400 plus their code, so 0x1B gives U+241B; 0x7F
        // gives U+2421 and a tab stays a tab. The length 4 is needed because a QByteArray built
        // from the literal alone would stop at the first zero byte.
        QTest::newRow("control bytes are characters")
            << vide << Morceaux{QByteArray("\x00\t\x1B\x7F", 4)}
            << QStringList{QString(QChar(0x2400)) + "\t" + QChar(0x241B) + QChar(0x2421)};
        QTest::newRow("backspace removes one received control byte")
            << vide << Morceaux{QByteArray("A\x1B", 2), "\b"} << QStringList{"A"};
    }
    void appendsChunks() {
        QFETCH(QString, avant);
        QFETCH(Morceaux, morceaux);
        QFETCH(QStringList, apres);
        QPlainTextEdit memo;
        // The starting text is set directly and not received, so a newline in it does split lines,
        // unlike a received LF.
        memo.setPlainText(avant);
        for (const QByteArray& m : morceaux) {
            recevoir(memo, m);
        }
        QCOMPARE(lignes(memo), apres);
    }

    void fullChunkWithoutCrLengthensTheLastLine() {
        QPlainTextEdit memo;
        memo.setPlainText("avant\ndebut");
        const QByteArray morceau(2048, 'z');
        recevoir(memo, morceau);
        const QStringList l = lignes(memo);
        QCOMPARE(l.size(), 2);
        // One block of 5 + 2048 = 2053 characters: this holds only while reception_bloc_max is no
        // smaller.
        QCOMPARE(l.at(1), "debut" + QString(2048, 'z'));
    }

    void oneRepaintPerChunk() {
        QPlainTextEdit memo;
        memo.resize(300, 200);
        memo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&memo));
        // Paints still pending from show() run before the counter is attached, or they would be
        // counted too. It goes on the viewport, where the text is painted.
        QCoreApplication::processEvents();
        Compteur_peintures compteur;
        memo.viewport()->installEventFilter(&compteur);
        recevoir(memo, "L1\rL2\rL3\r\nL4\bX");
        // The test runs no event loop between the call and this check, so the one paint has to
        // happen inside the call itself.
        QCOMPARE(compteur.n, 1);
        QCOMPARE(lignes(memo), QStringList({"L1", "L2", "L3", "LX"}));
        memo.viewport()->removeEventFilter(&compteur);
    }

    // Past reception_bloc_max characters without CR a line goes on in a new block; the text,
    // read with its cuts joined back, is what an uncut pane would show.
    void longLinesAreCutForDisplayOnly_data() {
        QTest::addColumn<Morceaux>("morceaux");
        QTest::addColumn<QStringList>("blocs");
        const QByteArray plein(reception_bloc_max, 'a');
        const QString a(reception_bloc_max, 'a');
        QTest::newRow("exactly full stays one block") << Morceaux{plein} << QStringList{a};
        QTest::newRow("one more starts a block") << Morceaux{plein + "b"} << QStringList{a, "b"};
        QTest::newRow("cut between chunks") << Morceaux{plein, "b"} << QStringList{a, "b"};
        QTest::newRow("CR at the cut opens no empty block") << Morceaux{plein + "\r"} << QStringList{a, ""};
        // The first backspace takes the b and its block away, the second the last character of the
        // full block before it.
        QTest::newRow("backspace back over the cut")
            << Morceaux{plein + "b", "\b\b"} << QStringList{a.left(reception_bloc_max - 1)};
        QTest::newRow("backspaces then a new end")
            << Morceaux{plein + "bc", "\b\b\bz\r"} << QStringList{a.left(reception_bloc_max - 1) + "z", ""};
        QTest::newRow("whole line backspaced leaves the pane")
            << Morceaux{plein + "b", QByteArray(reception_bloc_max + 1, '\b')} << QStringList{a, "b"};
        // One and a half times the limit once the LF is dropped: a full block, then half of one.
        QTest::newRow("LF alone never ends a line")
            << Morceaux{QByteArray(reception_bloc_max / 2, 'a') + "\n" + QByteArray(reception_bloc_max, 'a')}
            << QStringList{a, QString(reception_bloc_max / 2, 'a')};
    }
    void longLinesAreCutForDisplayOnly() {
        QFETCH(Morceaux, morceaux);
        QFETCH(QStringList, blocs);
        QPlainTextEdit memo;
        Modele_reception modele;
        for (const QByteArray& m : morceaux) {
            recevoir(memo, m);
            modele.recevoir(m);
        }
        QCOMPARE(lignes(memo), blocs);
        QCOMPARE(texte_recu(memo), modele.texte());
    }

    // Random chunks of letters, backspaces, CR and LF, with long stretches without CR: the
    // joined text always matches the uncut rules and no block outgrows the limit.
    void randomTrafficMatchesTheUncutPane() {
        // A fixed seed gives the same traffic on each run, so a failure can be reproduced.
        QRandomGenerator hasard(20261222);
        QPlainTextEdit memo;
        memo.setPlainText(QString::fromUtf8("tapé"));
        Modele_reception modele;
        // The model takes bytes, so é goes in as 0xE9, its Windows-1252 code, and both sides start
        // from the same text.
        modele.recevoir("tap\xE9");
        bool coupe = false;
        for (int m = 0; m < 400; ++m) {
            // Now and then a chunk of backspaces only, which may reach back over several cuts.
            const bool effacement = hasard.bounded(10) == 0;
            QByteArray morceau;
            for (int i = 0, n = 1 + int(hasard.bounded(2048)); i < n; ++i) {
                const quint32 t = hasard.bounded(10000);
                // Of 10000 values, 2 give CR, 18 LF, 480 a backspace and the rest letters: one CR
                // in about 5000 bytes lets lines outgrow a block. `effacement` is tested first, so
                // such a chunk holds backspaces alone.
                morceau += effacement || (t >= 20 && t < 500) ? '\b'
                           : t < 2                            ? '\r'
                           : t < 20                           ? '\n'
                                                              : char('a' + t % 26);
            }
            recevoir(memo, morceau);
            modele.recevoir(morceau);
            const QString texte = texte_recu(memo);
            QCOMPARE(texte, modele.texte());
            QVERIFY(plus_long_bloc(memo) <= reception_bloc_max);
            // Without cuts the pane has one block more than the text has line breaks, so a higher
            // count means a cut. It is kept once seen, as later backspaces may undo the cut.
            coupe = coupe || memo.document()->blockCount() > texte.count(u'\n') + 1;
        }
        QVERIFY(coupe); // the traffic did make long lines
    }

    void paneKeepsTheLastLinesWhole() {
        QPlainTextEdit memo;
        preparer_reception(memo);
        QStringList debut;
        // One line under the cap, so filling the pane trims nothing and the received CRs alone
        // push lines out.
        for (int i = 0; i < reception_lignes_max - 1; ++i) {
            debut << QString::number(i);
        }
        memo.setPlainText(debut.join(u'\n'));
        QCOMPARE(memo.document()->blockCount(), reception_lignes_max - 1);
        recevoir(memo, "x\rL1\rL2\rL3\r\nfin");
        const QStringList l = lignes(memo);
        QCOMPARE(l.size(), reception_lignes_max);
        QCOMPARE(l.first(), "3"); // four lines more: lines 0 to 2 went, oldest first
        QCOMPARE(l.mid(l.size() - 5),
                 QStringList({QString::number(reception_lignes_max - 2) + "x", "L1", "L2", "L3", "fin"}));
        // An undo history would hold on to the trimmed lines and defeat the cap.
        QVERIFY(!memo.document()->isUndoAvailable());
    }

    // Lines that never end (a device ending them with LF alone) fill blocks of the longest size:
    // the pane then keeps its last characters up to its cap, the newest whole.
    void paneKeepsAtMostItsCharacterCap() {
        QPlainTextEdit memo;
        preparer_reception(memo);
        // With its separator, a block of reception_bloc_max - 1 characters counts for exactly
        // reception_bloc_max. The division rounds down, so adding 2 puts the text more than one
        // whole block over the cap.
        const int blocs = reception_caracteres_max / reception_bloc_max + 2;
        memo.setPlainText(QStringList(blocs, QString(reception_bloc_max - 1, u'a')).join(u'\n'));
        QVERIFY(memo.document()->characterCount() > reception_caracteres_max);
        recevoir(memo, QByteArray(3000, 'b') + "\nfin");
        const QTextDocument& doc = *memo.document();
        QVERIFY2(doc.characterCount() <= reception_caracteres_max,
                 qPrintable(QString::number(doc.characterCount())));
        // Trimming may end below the cap, but by less than two blocks: dropping more would lose
        // text that still fits.
        QVERIFY(doc.characterCount() > reception_caracteres_max - 2 * reception_bloc_max);
        QVERIFY(texte_recu(memo).endsWith(QString(3000, u'b') + "fin"));
    }

    void operatorCursorStaysWhereItWas() {
        QPlainTextEdit memo;
        memo.setPlainText("ligne\nfin");
        QTextCursor c = memo.textCursor();
        // This position lies before the place of insertion, so it stays put unless the text is
        // written through the operator's own cursor.
        c.setPosition(2);
        memo.setTextCursor(c);
        recevoir(memo, "ale\rnouvelle");
        QCOMPARE(memo.textCursor().position(), 2);
        QCOMPARE(lignes(memo), QStringList({"ligne", "finale", "nouvelle"}));
    }
};

QTEST_MAIN(TestReception)
#include "test_reception.moc"
