// The TX and RX panes show what went out and what came in: keys typed into them change
// nothing, neither there nor on the wire; the operator can still select and copy; Tab moves
// the focus on.
#include "outils_fenetre.h"

#include <QClipboard>
#include <QPushButton>

namespace {

const QByteArray gga = "$GPGGA,140509.00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,*CS";
const QByteArray vtg = "$GPVTG,0.0,T,0.0,M,0.00,N,0.0,K,A*CS";
const QByteArray rmc = "$GPRMC,140509.00,A,4528.2066,N,00205.7045,E,0.00,0.0,150904,-1.6,E,A*CS";
const QByteArray salve = gga + "\r\n" + vtg + "\r\n" + rmc + "\r\n";

// Everything an operator might type, at the end of a shown line.
void taper_partout(QWidget* pane) {
    QClipboard* presse = QApplication::clipboard();
    presse->setText(QStringLiteral("COLLE"));
    QTest::keyClick(pane, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(pane, QStringLiteral("XYZ"));
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Space})
        QTest::keyClick(pane, k);
    QTest::keyClick(pane, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(pane, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(pane, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier);
}

} // namespace

class Test_panneaux_lecture : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { v.reset(); }
    void touches_sans_effet_data();
    void touches_sans_effet();
    void tabulation_data();
    void tabulation();

private:
    struct Fenetre {
        Dossier_travail dossier;
        Pty pty;
        Fenetre_test f;
    };
    std::unique_ptr<Fenetre> v;
};

// Validated at 14:05:09 with COM1 behind a pseudo-terminal, one burst sent, one reply shown.
void Test_panneaux_lecture::init() {
    v = std::make_unique<Fenetre>();
    QVERIFY(v->dossier.brancher(1, v->pty, 4800));
    Tsimu_gps* fenetre = v->f.fenetre.get();
    fenetre->show();
    QApplication::setActiveWindow(fenetre);
    QVERIFY(QTest::qWaitForWindowActive(fenetre));
    v->f.controle<QPushButton>("Button1_Init")->click();
    v->f.controle<QPushButton>("Button_update")->click();
    QCOMPARE(v->pty.recevoir(salve.size()), salve);
    QCOMPARE(::write(v->pty.maitre(), "$PREP,1*CS\r\n$PREP,2", 19), 19);
    QTRY_COMPARE(lignes(v->f.controle<QPlainTextEdit>("RXMemo")), QStringList({"$PREP,1*CS", "$PREP,2"}));
}

void Test_panneaux_lecture::touches_sans_effet_data() {
    QTest::addColumn<QString>("nom");
    QTest::newRow("TX") << "TxMemo";
    QTest::newRow("RX") << "RXMemo";
}

void Test_panneaux_lecture::touches_sans_effet() {
    QFETCH(QString, nom);
    auto* tx = v->f.controle<QPlainTextEdit>("TxMemo");
    auto* rx = v->f.controle<QPlainTextEdit>("RXMemo");
    auto* pane = nom == "TxMemo" ? tx : rx;
    pane->setFocus();
    QTRY_VERIFY(pane->hasFocus());
    taper_partout(pane);
    QCOMPARE(lignes(tx), QStringList({gga, vtg, rmc}));
    QCOMPARE(lignes(rx), QStringList({"$PREP,1*CS", "$PREP,2"}));

    // The next burst reads back its own lines; the reply goes on where it stopped.
    v->f.heure = "14:05:10";
    v->f.controle<QPushButton>("Button_update")->click();
    const QByteArray suivante = v->pty.recevoir(salve.size());
    QCOMPARE(suivante.count("\r\n"), 3);
    QVERIFY2(!suivante.contains("XYZ") && !suivante.contains("COLLE"), suivante.constData());
    QCOMPARE(lignes(tx).size(), 6);
    QCOMPARE(lignes(tx).mid(3).join("\r\n").toLatin1() + "\r\n", suivante);
    QCOMPARE(::write(v->pty.maitre(), "3*CS\r\n", 6), 6);
    QTRY_COMPARE(lignes(rx), QStringList({"$PREP,1*CS", "$PREP,23*CS", ""}));

    // Reading and copying still work.
    pane->setFocus();
    QTest::keyClick(pane, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), pane->toPlainText());
}

void Test_panneaux_lecture::tabulation_data() {
    QTest::addColumn<QString>("nom");
    QTest::newRow("TX") << "TxMemo";
    QTest::newRow("RX") << "RXMemo";
}

void Test_panneaux_lecture::tabulation() {
    QFETCH(QString, nom);
    auto* pane = v->f.controle<QPlainTextEdit>(nom.toLatin1().constData());
    const QString avant = pane->toPlainText();
    pane->setFocus();
    QTRY_VERIFY(pane->hasFocus());
    QTest::keyClick(pane, Qt::Key_Tab);
    QWidget* suivant = QApplication::focusWidget();
    QVERIFY(suivant && suivant != pane);
    QCOMPARE(pane->toPlainText(), avant);
    QTest::keyClick(suivant, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), pane);
    QCOMPARE(pane->toPlainText(), avant);
}

QTEST_MAIN(Test_panneaux_lecture)
#include "test_panneaux_lecture.moc"
