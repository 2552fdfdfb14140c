// Language switching: the nineteen captions, the red label after validation, what stays.
#include "barre_etat.h"
#include "outils_fenetre.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Checks the captions of the GPS simulator window as its language radio buttons are clicked. A
// table holds, for one control per row, the text expected at start-up, in French and in English;
// the data-driven test clicks a list of buttons, then compares the rows with one column. Two
// further tests validate first, which opens the port on a pseudo-terminal, and then look at the
// label validation blanks and at the texts a switch leaves alone. Each test builds its own working
// folder and window.
struct Ligne {
    const char* controle;
    const char* demarrage;
    const char* francais;
    const char* anglais;
};

// Written out again here, so a slip in the window's table shows.
const Ligne table[] = {
    {"Button1_Init", "Validation et ouverture port serie", "Validation et ouverture port serie",
     "Validation and open serial port"},
    {"Label7", "Valider en premier pour ouvrir le port série", "Valider en premier pour ouvrir le port série",
     "Validate first to open serial port"},
    {"Label13", "Repetition trames", "Repetition trames", "Repeat sentenses"},
    {"Label15", "tous les :", "tous les :", "every :"},
    {"Button_update", "Manuel transmission", "Transmission manuelle", "Manuel Transmission"},
    {"Label6", "Ces paramétres sont validés à chaque modifications",
     "Ces paramétres sont validés à chaque modification", "These parameters are validated on each change"},
    {"Label_Valeurs_courantes", "Current values", "Valeurs courantes", "Currents Values"},
    {"Label2", "Number of", "Nombre de", "Number of"},
    {"Label5", "Transmited", "séquences", "transmited "},
    {"Label12", "sequences:", "transmises:", "sequences:"},
    {"Label17", "Distance (Mètres):", "Distance (Métres): ", "Distance (Meters): "},
    {"Label18", "Altitude (Métres):", "Altitude (Métres):", "Altitude (Meters):"},
    {"Label19", "Altitude (Pieds):", "Altitude (Pieds) :", "Altitude (Feet) :"},
    {"Label20", "Heure :", "Heure :", "Time :"},
    {"Label21", "Heure à l'initialisation :", "Heure à l'initialisation :", "Init Time     :"},
    {"Label4", "Position valide?", "Position valide ?", "Fix valid ?"},
    {"Label22", "Port série:", "Port série :", "Serial Port :"},
    {"menu_Fichier", "&Fichier", "&Fichier", "&File"},
    {"Aide1", "&Aide", "&Aide", "&Help"},
};

// Start-up is a column of its own because it mixes languages: Label2 opens as "Number of" while
// Button_update opens as "Manuel transmission".
enum Colonne { demarrage, francais, anglais };

// Looks the object up by name and tries the label, button and menu types in turn, as each keeps
// its caption under a different getter. An unknown name gives a null pointer, which the casts pass
// through as null, so the comparison fails on "<missing>" instead of crashing.
QString legende(const Tsimu_gps& w, const char* nom) {
    QObject* o = w.findChild<QObject*>(nom);
    if (auto* l = qobject_cast<QLabel*>(o))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(o))
        return b->text();
    if (auto* m = qobject_cast<QMenu*>(o))
        return m->title();
    return "<missing>";
}

// The table's accents are UTF-8 bytes, hence fromUtf8. A value other than the first two columns
// selects English.
QString colonne(const Ligne& l, int c) {
    return QString::fromUtf8(c == demarrage ? l.demarrage : c == francais ? l.francais : l.anglais);
}

// The index is the button's id in the group: 0 is Français, 1 English, 2 the other choice. The
// click goes through real mouse events, so the tests show the window first.
void choisir(Fenetre_test& f, int index) {
    QTest::mouseClick(f.controle<QButtonGroup>("RadioGroup_language")->button(index), Qt::LeftButton);
}

} // namespace

class Test_langue : public QObject {
    Q_OBJECT
private slots:
    void allers_retours_data();
    void allers_retours();
    void label7_apres_validation();
    void ce_qui_ne_change_pas();
};

// Items clicked in turn, and the column shown afterwards.
void Test_langue::allers_retours_data() {
    QTest::addColumn<QList<int>>("choix");
    QTest::addColumn<int>("attendue");
    QTest::newRow("start-up") << QList<int>{} << int(demarrage);
    // Expects the start-up column, not the French one: Button_update must still read "Manuel
    // transmission", not "Transmission manuelle".
    QTest::newRow("Français again changes nothing") << QList<int>{0} << int(demarrage);
    QTest::newRow("other gives French") << QList<int>{2} << int(francais);
    QTest::newRow("English") << QList<int>{1} << int(anglais);
    // Coming back to Français gives the French column; the start-up mix does not return.
    QTest::newRow("English then Français") << QList<int>{1, 0} << int(francais);
    QTest::newRow("English, other, English") << QList<int>{1, 2, 1} << int(anglais);
}

void Test_langue::allers_retours() {
    QFETCH(QList<int>, choix);
    QFETCH(int, attendue);
    Dossier_travail d;
    Fenetre_test f;
    f.fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.fenetre.get()));
    for (int i : choix)
        choisir(f, i);
    // A failed QCOMPARE leaves the test function, so the first wrong caption ends the row.
    for (const Ligne& l : table)
        QCOMPARE(legende(*f.fenetre, l.controle), colonne(l, attendue));
    // No validation took place here, so the label stays enabled whatever the language; the next
    // test covers the opposite case.
    QVERIFY(f.controle<QLabel>("Label7")->isEnabled());
}

void Test_langue::label7_apres_validation() {
    Dossier_travail d;
    Pty pty;
    QVERIFY(d.brancher(1, pty, 4800));
    Fenetre_test f;
    f.fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.fenetre.get()));
    f.controle<QPushButton>("Button1_Init")->click();
    // Passes through the three choices and ends on English. Each switch rewrites captions, so
    // Label7 is checked after every click: its text must not come back from the table once
    // validation has emptied it.
    for (int i : {1, 0, 2, 1}) {
        choisir(f, i);
        QCOMPARE(legende(*f.fenetre, "Label7"), "");
        QVERIFY(!f.controle<QLabel>("Label7")->isEnabled());
    }
    // Shows that the last click did switch the language, so the empty Label7 is not due to a
    // switch that did nothing.
    QCOMPARE(legende(*f.fenetre, "Button_update"), "Manuel Transmission");
}

void Test_langue::ce_qui_ne_change_pas() {
    Dossier_travail d;
    Pty pty;
    QVERIFY(d.brancher(1, pty, 4800));
    Fenetre_test f;
    f.fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.fenetre.get()));
    f.controle<QPushButton>("Button1_Init")->click();
    auto* label21 = f.controle<QLabel>("Label21");
    // Position and width are taken before the switch, as the reference for the two geometry checks
    // below.
    const QPoint bord = label21->pos();
    const int largeur = label21->width();
    choisir(f, 1);
    QCOMPARE(f.fenetre->windowTitle(), "Simulateur de GPS format NMEA");
    QCOMPARE(f.controle<Barre_etat>("StatusBar")->texte(), "Port série ouvert");
    QCOMPARE(legende(*f.fenetre, "Label_Val_init"), "Init values");
    QCOMPARE(legende(*f.fenetre, "Label23"), "COM1  4800");
    QCOMPARE(legende(*f.fenetre, "Label_day"), "DAY:15");
    QCOMPARE(f.controle<QAction>("Quitter1")->text(), "&Quitter");
    // A caption of another length keeps its left edge and sizes itself.
    QCOMPARE(label21->pos(), bord);
    QVERIFY(label21->width() != largeur);
    f.controle<QPushButton>("Button_update")->click();
    // Sentences are still composed after the switch; the seven characters compared cover the
    // sentence name and its comma.
    QCOMPARE(f.fenetre->trame_courante().substr(0, 7), "$GPRMC,");
}

QTEST_MAIN(Test_langue)
#include "test_langue.moc"
