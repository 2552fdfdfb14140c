// The mouse wheel over the window's fields, the window restored (its content scrolls): a field
// without the keyboard focus keeps its value and the window scrolls; a focused one steps.
#include "champ_spin.h"
#include "molette.h"
#include "outils_fenetre.h"

#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>

// Turns the wheel over fields of the shown window and checks who takes the step. The first test
// runs once per field name, without giving the field the focus, and expects the scroll area to
// move while value and simulation state stay put. The second focuses a spin field, then a combo
// box, and expects each to step.
class Test_molette : public QObject {
    Q_OBJECT
private slots:
    void sans_focus_la_fenetre_defile_data();
    void sans_focus_la_fenetre_defile();
    void avec_focus_le_champ_change();
};

namespace {

// Reads either kind of field as text, so one test body serves both. The widget must be a
// Champ_spin or a QComboBox, since the second cast is used unchecked.
QString valeur(QWidget* champ) {
    if (auto* s = qobject_cast<Champ_spin*>(champ))
        return s->texte();
    return qobject_cast<QComboBox*>(champ)->currentText();
}

} // namespace

void Test_molette::sans_focus_la_fenetre_defile_data() {
    QTest::addColumn<QString>("nom");
    QTest::newRow("latitude degrees") << "SpinEdit_Lat_degres";
    QTest::newRow("latitude sign") << "TComboBox_Latitude_signe";
    QTest::newRow("live heading") << "SpinEdit_route";
    QTest::newRow("live heading tenths") << "SpinEdit_Route_10";
}

void Test_molette::sans_focus_la_fenetre_defile() {
    QFETCH(QString, nom);
    Dossier_travail d;
    Fenetre_test f;
    f.fenetre->show(); // restored: 482 x 323
    QVERIFY(QTest::qWaitForWindowExposed(f.fenetre.get()));
    auto* champ = f.controle<QWidget>(nom.toLatin1().constData());
    QScrollBar* barre = f.controle<QScrollArea>("Defilement")->verticalScrollBar();
    // Without a scroll range the bar could not leave zero, and the check after the wheel step
    // would mean nothing.
    QVERIFY(barre->maximum() > 0);
    const QString avant = valeur(champ);
    // A copy, so that it still holds the earlier heading after the wheel has turned.
    const Etat_simulation etat = f.fenetre->etat();

    tourner_molette(champ, -1);
    QCOMPARE(valeur(champ), avant);
    // Turning the wheel must not hand the field the focus either, or the next step would change
    // it.
    QVERIFY(!champ->hasFocus());
    QVERIFY(barre->value() > 0);
    QCOMPARE(f.fenetre->etat().Route, etat.Route);
    QCOMPARE(f.fenetre->etat().Route_10, etat.Route_10);
    QVERIFY(f.erreurs.isEmpty());
}

void Test_molette::avec_focus_le_champ_change() {
    Dossier_travail d;
    Fenetre_test f;
    f.fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.fenetre.get()));
    auto* route = f.controle<Champ_spin>("SpinEdit_route");
    route->setFocus();
    tourner_molette(route, 1);
    QCOMPARE(route->value(), 1);
    QCOMPARE(f.fenetre->etat().Route, 1); // a live field: read again at once
    auto* signe = f.controle<QComboBox>("TComboBox_Latitude_signe");
    signe->setFocus();
    // The directions differ: +1 raised the heading from 0 to 1, while -1 moves the list on to "S".
    tourner_molette(signe, -1);
    QCOMPARE(signe->currentText(), "S");
}

QTEST_MAIN(Test_molette)
#include "test_molette.moc"
