/*
 * Feeds chunks of received bytes to CommPortDriverReceiveData and compares the lines of a real
 * text pane with those expected. A table covers line ends, backspaces and the byte-to-character
 * mapping, with chunk limits placed where they change the result. The other tests check a long
 * line, the number of repaints and the operator's cursor.
 */
#include "reception.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

namespace {

// The pane's lines are its blocks; an empty pane has none.
QStringList lignes(const QPlainTextEdit& memo) {
    // Even an empty document has one block. Without the isEmpty test an empty pane would read as
    // one empty line, the same as a line emptied by backspaces.
    QStringList l;
    const QTextDocument& doc = *memo.document();
    if (doc.isEmpty()) {
        return l;
    }
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        l << b.text();
    }
    return l;
}

// The size goes with the data, so a zero byte in the chunk is passed on like the others.
void recevoir(QPlainTextEdit& memo, const QByteArray& morceau) {
    CommPortDriverReceiveData(memo, morceau.constData(), int32_t(morceau.size()));
}

// Counts paint events and returns false, so the watched widget still gets them and paints as
// usual.
class Compteur_peintures : public QObject {
public:
    int n = 0;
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
        // LF is dropped wherever it stands; CR alone ends a line, so CR LF gives one break.
        QTest::newRow("LF never ends a line") << vide << Morceaux{"A\nB\n"} << QStringList{"AB"};
        QTest::newRow("CR CR gives an empty line") << vide << Morceaux{"A\r\rB"} << QStringList{"A", "", "B"};
        QTest::newRow("lone CR like CR LF") << vide << Morceaux{"A\rB\r\nC"} << QStringList{"A", "B", "C"};
        QTest::newRow("CR on an empty pane") << vide << Morceaux{"\r"} << QStringList{"", ""};
        // A backspace stops at the start of the current line and cannot take back the break before
        // it.
        QTest::newRow("backspace after CR") << vide << Morceaux{"A\r\b"} << QStringList{"A", ""};
        QTest::newRow("backspace after CR, next chunk")
            << vide << Morceaux{"A\r", "\b"} << QStringList{"A", ""};
        QTest::newRow("backspace in a later chunk") << vide << Morceaux{"ABC", "\b"} << QStringList{"AB"};
        // A chunk that would only empty the last line changes nothing, and the backspace is not
        // remembered: a later B gives AB. With B in the same chunk the A does go, leaving B.
        QTest::newRow("lone backspace leaves the pane") << vide << Morceaux{"A", "\b"} << QStringList{"A"};
        QTest::newRow("lone backspace then B") << vide << Morceaux{"A", "\b", "B"} << QStringList{"AB"};
        QTest::newRow("backspace and B together") << vide << Morceaux{"A", "\bB"} << QStringList{"B"};
        QTest::newRow("backspace and CR together") << vide << Morceaux{"A", "\b\r"} << QStringList{"", ""};
        // Two of the four backspaces find nothing left to remove and are lost; they do not eat the
        // Z.
        QTest::newRow("more backspaces than characters")
            << vide << Morceaux{"AB", "\b\b\b\bZ"} << QStringList{"Z"};
        QTest::newRow("backspace on an empty pane") << vide << Morceaux{"\b"} << QStringList{};
        QTest::newRow("backspace within a chunk") << vide << Morceaux{"AX\bB\r"} << QStringList{"AB", ""};
        QTest::newRow("operator text is continued")
            << QString("tapé") << Morceaux{" ici\r"} << QStringList{"tapé ici", ""};
        // Backspaces also remove text that was in the pane before the chunk, but only on its last
        // line.
        QTest::newRow("earlier lines untouched")
            << QString("L1\nL2") << Morceaux{"\b\b3\r"} << QStringList{"L1", "3", ""};
        // Byte 81 has no character in Windows-1252 and keeps its own code. The sizes given to
        // QByteArray matter in the next rows, where a zero byte comes first.
        QTest::newRow("Windows-1252, one character per byte")
            << vide << Morceaux{QByteArray("\xB0\x80\xE9\x81\xFF", 5)}
            << QStringList{QString::fromUtf8("°€é") + QChar(0x81) + QChar(0xFF)};
        QTest::newRow("markup stays text")
            << vide << Morceaux{"<b>x</b>&amp;"} << QStringList{"<b>x</b>&amp;"};
        // Control bytes are shown by their symbols, 2400 plus the byte: 1B becomes 241B. Delete,
        // 7F, has its own at 2421, and the tab stays a tab.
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
        memo.setPlainText(avant);
        for (const QByteArray& m : morceaux) {
            recevoir(memo, m);
        }
        QCOMPARE(lignes(memo), apres);
    }

    // The 2048 characters must join the 5 of the last line, without a break being added.
    void fullChunkWithoutCrLengthensTheLastLine() {
        QPlainTextEdit memo;
        memo.setPlainText("avant\ndebut");
        const QByteArray morceau(2048, 'z');
        recevoir(memo, morceau);
        const QStringList l = lignes(memo);
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.at(1), "debut" + QString(2048, 'z'));
    }

    void oneRepaintPerChunk() {
        QPlainTextEdit memo;
        memo.resize(300, 200);
        memo.show();
        // The first paints must be over before the filter is installed, or they would be counted
        // too. The filter goes on the viewport because that is the widget the text is painted on.
        QVERIFY(QTest::qWaitForWindowExposed(&memo));
        QCoreApplication::processEvents();
        Compteur_peintures compteur;
        memo.viewport()->installEventFilter(&compteur);
        recevoir(memo, "L1\rL2\rL3\r\nL4\bX");
        // No event loop runs between the call and this check, so the single repaint has to happen
        // inside the call itself, after all four lines.
        QCOMPARE(compteur.n, 1);
        QCOMPARE(lignes(memo), QStringList({"L1", "L2", "L3", "LX"}));
        memo.viewport()->removeEventFilter(&compteur);
    }

    void operatorCursorStaysWhereItWas() {
        QPlainTextEdit memo;
        memo.setPlainText("ligne\nfin");
        // textCursor() returns a copy, so the move takes effect only once it is set back.
        QTextCursor c = memo.textCursor();
        c.setPosition(2);
        memo.setTextCursor(c);
        recevoir(memo, "ale\rnouvelle");
        // Text added at the end must not go through the visible cursor, or the operator would lose
        // his place.
        QCOMPARE(memo.textCursor().position(), 2);
        QCOMPARE(lignes(memo), QStringList({"ligne", "finale", "nouvelle"}));
    }
};

QTEST_MAIN(TestReception)
#include "test_reception.moc"
