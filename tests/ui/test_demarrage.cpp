// The window as the operator finds it: controls, groups, menu, start-up sequence, quitting.
#include "barre_etat.h"
#include "champ_spin.h"
#include "journal.h"
#include "outils_fenetre.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>

class Test_demarrage : public QObject {
    Q_OBJECT
private slots:
    void etat_apres_demarrage();
    void champs_data();
    void champs();
    void listes();
    void cablage_data();
    void cablage();
    void groupes_data();
    void groupes();
    void fenetre_et_menu();
    void journal_impossible_a_creer();
    void detruite_pendant_une_saisie_data();
    void detruite_pendant_une_saisie();
    void quitter_data();
    void quitter();
};

void Test_demarrage::etat_apres_demarrage() {
    Dossier_travail d;
    Fenetre_test f;
    QCOMPARE(f.controle<QLabel>("Label_day")->text(), "DAY:15");
    QCOMPARE(f.controle<QLabel>("Label_month")->text(), "Month:09");
    QCOMPARE(f.controle<QLabel>("Label_year")->text(), "Year:04");
    QCOMPARE(f.controle<Champ_spin>("SpinEdit_Day")->texte(), "15");
    QCOMPARE(f.controle<Champ_spin>("SpinEdit_month")->texte(), "9");
    QCOMPARE(f.controle<Champ_spin>("SpinEdit_year")->texte(), "4");
    QCOMPARE(f.controle<QLabel>("Label_nb_trames_emises")->text(), "0");
    QVERIFY(!f.controle<QPushButton>("Button_update")->isEnabled());
    QCOMPARE(f.controle<Barre_etat>("StatusBar")->texte(), "Port serie Disconnected");
    QCOMPARE(d.lire("mesure.txt"),
             QByteArray::fromStdString(identification_programme()) + ligne_entete_attendue);

    auto* label7 = f.controle<QLabel>("Label7");
    QCOMPARE(label7->text(), "Valider en premier pour ouvrir le port série");
    QVERIFY(label7->isEnabled());
    QVERIFY(label7->autoFillBackground());
    QCOMPARE(label7->palette().color(QPalette::Window), QColor(Qt::red));

    QVERIFY(!f.minuterie->active());
    QCOMPARE(f.minuterie->intervalle(), 1000);
    const Etat_simulation& e = f.fenetre->etat();
    QCOMPARE(e.sequence, 1);
    QVERIFY(!e.Validation_faite);
    QCOMPARE(e.nb_trames_emises, 0);
    // The live values as the window shows them.
    QCOMPARE(e.Nb_sat, 4);
    QCOMPARE(e.HDOP_1, "5");
    QCOMPARE(e.HDOP_2, "2");
    QCOMPARE(e.mode_indicator, "A");
    QCOMPARE(e.trame_valide, "Y");
    QCOMPARE(e.Day, 15);
    QCOMPARE(e.Month, 9);
    QCOMPARE(e.Year, 4);

    QVERIFY(f.controle<QPlainTextEdit>("TxMemo")->document()->isEmpty());
    QVERIFY(f.controle<QPlainTextEdit>("RXMemo")->document()->isEmpty());
    for (const char* nom : {"CheckBox_GPGGA", "CheckBox_GPRMC", "CheckBox_GPVTG"})
        QVERIFY(f.controle<QCheckBox>(nom)->isChecked());
    QCOMPARE(f.controle<QButtonGroup>("RadioGroup_language")->checkedId(), 0);
    QCOMPARE(f.controle<QLabel>("Label23")->text(), "COM");
    QCOMPARE(f.controle<QLabel>("Label_Heure_a_init")->text(), "00:00:00");
    QCOMPARE(f.controle<QLabel>("Label_Heure_Courante")->text(), "00:00:00");
    QVERIFY(f.erreurs.isEmpty());
}

void Test_demarrage::champs_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("pas");
    auto ligne = [](const char* nom, const char* texte, int min, int max, int pas = 1) {
        QTest::newRow(nom) << QString(nom) << QString(texte) << min << max << pas;
    };
    ligne("SpinEdit_Lat_degres", "45", 0, 89);
    ligne("SpinEdit_Lat_minutes", "28", 0, 59);
    ligne("SpinEdit_Lat_secondes", "12", 0, 59);
    ligne("SpinEdit_LAT_S100", "40", 0, 99);
    ligne("SpinEdit_long_degres", "2", 0, 179);
    ligne("SpinEdit_long_minutes", "5", 0, 59);
    ligne("SpinEdit_Long_secondes", "42", 0, 59);
    ligne("SpinEdit_long_s100", "27", 0, 99);
    ligne("SpinEdit_Altitude", "0", 0, 90000);
    ligne("SpinEdit_route", "0", 0, 359);
    ligne("SpinEdit_Route_10", "0", 0, 90, 10);
    ligne("SpinEdit_V_Horizontale", "0", 0, 999);
    ligne("SpinEdit_V_Verticale", "0", -10, 50);
    ligne("SpinEdit_Nb_sat", "4", 0, 9);
    ligne("SpinEdit_HDOP_1", "5", 0, 9);
    ligne("SpinEdit_HDOP_2", "2", 0, 9);
    ligne("SpinEdit_Day", "15", 1, 31);
    ligne("SpinEdit_month", "9", 1, 12);
    ligne("SpinEdit_year", "4", 0, 99);
    ligne("SpinEdit_sequence", "1", 0, 59);
}

void Test_demarrage::champs() {
    QFETCH(QString, nom);
    QFETCH(QString, texte);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, pas);
    Dossier_travail d;
    Fenetre_test f;
    auto* champ = f.controle<Champ_spin>(qPrintable(nom));
    QCOMPARE(champ->texte(), texte);
    QCOMPARE(champ->minimum(), minimum);
    QCOMPARE(champ->maximum(), maximum);
    QCOMPARE(champ->singleStep(), pas);
    QCOMPARE(champ->font().pointSize(), 10);
    QVERIFY(champ->font().bold());
}

void Test_demarrage::listes() {
    Dossier_travail d;
    Fenetre_test f;
    auto elements = [](const QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    };
    auto* lat = f.controle<QComboBox>("TComboBox_Latitude_signe");
    auto* lon = f.controle<QComboBox>("TComboBox_Longitude_signe");
    auto* valide = f.controle<QComboBox>("TComboBox_trame_valide");
    auto* mode = f.controle<QComboBox>("ComboBox_mode_indicator");
    for (const QComboBox* c : {lat, lon, valide, mode})
        QVERIFY(c->isEditable());
    QCOMPARE(lat->currentText(), "N");
    QCOMPARE(elements(lat), QStringList({"N", "S"}));
    QCOMPARE(lon->currentText(), "E");
    QCOMPARE(elements(lon), QStringList({"E", "W"}));
    QCOMPARE(valide->currentText(), "Y");
    QCOMPARE(elements(valide), QStringList({"Y", "N"}));
    QCOMPARE(mode->currentText(), "Autonomous");
    QCOMPARE(elements(mode), QStringList({"Autonomus", "Differential", "Estimated", "Not_valid_data"}));

    // The mode indicator takes at most 20 characters; typed text is kept as typed, not added.
    mode->setFocus();
    mode->lineEdit()->selectAll();
    QTest::keyClicks(mode->lineEdit(), "Differential_and_more_text");
    QCOMPARE(mode->currentText(), "Differential_and_mor");
    QTest::keyClick(mode->lineEdit(), Qt::Key_Return);
    QCOMPARE(mode->count(), 4);
    QCOMPARE(f.fenetre->etat().mode_indicator, "D");
}

// Which changes re-read the live parameters: exactly the twelve live controls. The witness is a
// date field changed silently: its label follows only when the parameters are read again.
void Test_demarrage::cablage_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("relit");
    for (const char* nom :
         {"SpinEdit_route", "SpinEdit_Route_10", "SpinEdit_V_Horizontale", "SpinEdit_V_Verticale",
          "SpinEdit_Nb_sat", "TComboBox_trame_valide", "SpinEdit_HDOP_1", "SpinEdit_HDOP_2",
          "ComboBox_mode_indicator", "SpinEdit_Day", "SpinEdit_month", "SpinEdit_year"})
        QTest::newRow(nom) << QString(nom) << true;
    for (const char* nom :
         {"TComboBox_Latitude_signe", "SpinEdit_Lat_degres", "SpinEdit_Lat_minutes", "SpinEdit_Lat_secondes",
          "SpinEdit_LAT_S100", "TComboBox_Longitude_signe", "SpinEdit_long_degres", "SpinEdit_long_minutes",
          "SpinEdit_Long_secondes", "SpinEdit_long_s100", "SpinEdit_Altitude", "SpinEdit_sequence",
          "CheckBox_GPGGA", "CheckBox_GPRMC", "CheckBox_GPVTG"})
        QTest::newRow(nom) << QString(nom) << false;
}

void Test_demarrage::cablage() {
    QFETCH(QString, nom);
    QFETCH(bool, relit);
    Dossier_travail d;
    Fenetre_test f;
    const bool mois = nom == "SpinEdit_Day";
    auto* temoin = f.controle<Champ_spin>(mois ? "SpinEdit_month" : "SpinEdit_Day");
    auto* label = f.controle<QLabel>(mois ? "Label_month" : "Label_day");
    const QString avant = label->text();
    {
        const QSignalBlocker silence(temoin);
        temoin->setValue(11);
    }
    QObject* c = f.controle<QObject>(qPrintable(nom));
    if (auto* champ = qobject_cast<Champ_spin*>(c)) {
        QTest::keyClick(champ, Qt::Key_Up);
        QTest::keyClick(champ, Qt::Key_Down);
    } else if (auto* liste = qobject_cast<QComboBox*>(c)) {
        QTest::keyClicks(liste->lineEdit(), "x");
    } else if (auto* coche = qobject_cast<QCheckBox*>(c)) {
        QTest::mouseClick(coche, Qt::LeftButton);
        QVERIFY(!coche->isChecked());
    } else {
        QFAIL("unexpected control");
    }
    QCOMPARE(label->text(), relit ? (mois ? "Month:11" : "DAY:11") : avant);
    QVERIFY(f.erreurs.isEmpty());
}

void Test_demarrage::groupes_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QRect>("place");
    QTest::newRow("initial values") << "Panel1" << QRect(0, 0, 514, 186);
    QTest::newRow("live parameters") << "Panel2" << QRect(0, 184, 514, 170);
    QTest::newRow("transmission") << "Panel3" << QRect(0, 352, 642, 162);
    QTest::newRow("emission") << "Panel4" << QRect(520, 0, 266, 122);
    QTest::newRow("current values") << "Panel3Label_Lat_courante" << QRect(520, 120, 266, 234);
    QTest::newRow("language") << "TabControl1" << QRect(648, 360, 138, 154);
}

void Test_demarrage::groupes() {
    QFETCH(QString, nom);
    QFETCH(QRect, place);
    Dossier_travail d;
    Fenetre_test f;
    auto* g = f.controle<QWidget>(qPrintable(nom));
    QCOMPARE(g->geometry(), place);
    QCOMPARE(g->parentWidget()->objectName(), "Contenu");
    if (auto* cadre = qobject_cast<QFrame*>(g)) {
        QCOMPARE(cadre->frameShape(), QFrame::Panel);
        QCOMPARE(cadre->frameShadow(), QFrame::Raised);
    }
}

void Test_demarrage::fenetre_et_menu() {
    Dossier_travail d;
    Fenetre_test f;
    Tsimu_gps& w = *f.fenetre;
    QCOMPARE(w.windowTitle(), "Simulateur de GPS format NMEA");
    QCOMPARE(w.size(), QSize(482, 323));
    QVERIFY(!w.windowIcon().isNull());
    QCOMPARE(w.windowIcon().pixmap(32, 32).size(), QSize(32, 32));

    auto* defilement = qobject_cast<QScrollArea*>(w.centralWidget());
    QVERIFY(defilement);
    QCOMPARE(defilement->widget()->size(), QSize(786, 514));
    QCOMPARE(f.controle<Barre_etat>("StatusBar")->height(), 18);
    QCOMPARE(w.statusBar(), f.controle<Barre_etat>("StatusBar"));

    auto* onglets = f.controle<QTabWidget>("TabControl1");
    QCOMPARE(onglets->count(), 1);
    QCOMPARE(onglets->tabText(0), "Language");
    QStringList radios;
    for (QAbstractButton* b : f.controle<QButtonGroup>("RadioGroup_language")->buttons())
        radios << b->text();
    QCOMPARE(radios, QStringList({"Français", "English", "other"}));

    const QList<QAction*> barre = w.menuBar()->actions();
    QCOMPARE(barre.size(), 5);
    QCOMPARE(barre[0]->menu(), f.controle<QMenu>("menu_Fichier"));
    QCOMPARE(barre[0]->text(), "&Fichier");
    // The output options' menu comes right after "Fichier", then the views'.
    QCOMPARE(barre[1]->menu(), f.controle<QMenu>("menu_Options"));
    QCOMPARE(barre[2]->menu(), f.controle<QMenu>("menu_Affichage"));
    QCOMPARE(barre[2]->text(), "&Affichage");
    QVERIFY(barre[3]->text().isEmpty());
    QVERIFY(!barre[3]->menu());
    QCOMPARE(barre[4]->menu(), f.controle<QMenu>("Aide1"));
    QCOMPARE(barre[4]->text(), "&Aide");
    auto* quitter = f.controle<QAction>("Quitter1");
    QCOMPARE(quitter->text(), "&Quitter");
    QCOMPARE(quitter->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));
    // The replay, the route's three entries, the scenario items, each group closed by a
    // separator, then "Quitter".
    const QList<QAction*> fichier = f.controle<QMenu>("menu_Fichier")->actions();
    QCOMPARE(fichier.size(), 10);
    QCOMPARE(
        fichier.mid(0, 4),
        QList<QAction*>({f.controle<QAction>("Rejouer1"), f.controle<QAction>("OuvrirItineraire1"),
                         f.controle<QAction>("FermerItineraire1"), f.controle<QAction>("EnregistrerGpx1")}));
    QVERIFY(fichier[4]->isSeparator());
    QCOMPARE(fichier[5]->text(), "Ouvrir un scénario…");
    QCOMPARE(fichier[6]->text(), "Scénarios récents");
    QCOMPARE(fichier[7]->text(), "Enregistrer le scénario sous…");
    QVERIFY(fichier[8]->isSeparator());
    QCOMPARE(fichier[9], quitter);
    auto* apropos = f.controle<QAction>("Aproposde1");
    QCOMPARE(apropos->text(), "&A propos de ...");
    QCOMPARE(f.controle<QMenu>("Aide1")->actions(), QList<QAction*>({apropos}));

    // Fonts named for the window: default 8 pt, titles bold 12 pt, degree signs bold 14 pt,
    // the comma and the dot bold 18 and 24 pt, the distance in normal weight.
    QCOMPARE(w.font().pointSize(), 8);
    auto police = [&](const char* nom) { return f.controle<QLabel>(nom)->font(); };
    QCOMPARE(police("Label_Val_init").pointSize(), 12);
    QVERIFY(police("Label_Val_init").bold());
    QCOMPARE(police("Label_Lat_degre").pointSize(), 14);
    QCOMPARE(police("Label11").pointSize(), 18);
    QCOMPARE(police("Label10").pointSize(), 24);
    QVERIFY(!police("Label_distance").bold());
}

void Test_demarrage::journal_impossible_a_creer() {
    Dossier_travail d;
    QVERIFY(QDir().mkdir("mesure.txt")); // a folder in the way: the log cannot be created
    Fenetre_test f;
    QCOMPARE(f.erreurs.size(), 1);
    QVERIFY(!f.erreurs[0].isEmpty());
    // The rest of the start-up did not run; the window is there all the same.
    QCOMPARE(f.controle<Champ_spin>("SpinEdit_Day")->texte(), "1");
    QCOMPARE(f.controle<Champ_spin>("SpinEdit_month")->texte(), "1");
    QCOMPARE(f.controle<Champ_spin>("SpinEdit_year")->texte(), "0");
    QCOMPARE(f.controle<QLabel>("Label_day")->text(), "DAY: 15");
    QCOMPARE(f.controle<QLabel>("Label_month")->text(), "Month: 10");
    QCOMPARE(f.controle<QLabel>("Label_year")->text(), "Year: 04");
    QVERIFY(!f.controle<QPushButton>("Button_update")->isEnabled());
    QVERIFY(!f.minuterie->active());
    QCOMPARE(f.fenetre->etat().sequence, 0);
}

// The window destroyed while shown, a field holding a value out of range under the focus: the
// field brings its value back as the focus goes, and no handler may run on the half-destroyed
// window (the sanitizer build reports it if one does).
void Test_demarrage::detruite_pendant_une_saisie_data() {
    QTest::addColumn<QString>("nom");
    QTest::newRow("repetition field") << "SpinEdit_sequence";
    QTest::newRow("live field") << "SpinEdit_Nb_sat";
}

void Test_demarrage::detruite_pendant_une_saisie() {
    QFETCH(QString, nom);
    Dossier_travail d;
    Fenetre_test f;
    f.fenetre->show();
    QApplication::setActiveWindow(f.fenetre.get());
    QVERIFY(QTest::qWaitForWindowActive(f.fenetre.get()));
    auto* champ = f.controle<Champ_spin>(qPrintable(nom));
    champ->setFocus();
    QTRY_VERIFY(champ->hasFocus());
    champ->selectAll();
    QTest::keyClicks(champ, "100");
    QCOMPARE(champ->texte(), "100");
    f.fenetre.reset();
}

void Test_demarrage::quitter_data() {
    QTest::addColumn<int>("moyen");
    QTest::newRow("Quitter1") << 0;
    QTest::newRow("Alt+F4") << 1;
    QTest::newRow("close box") << 2;
}

void Test_demarrage::quitter() {
    QFETCH(int, moyen);
    Dossier_travail d;
    Fenetre_test f;
    f.fenetre->show();
    QApplication::setActiveWindow(f.fenetre.get());
    QVERIFY(QTest::qWaitForWindowActive(f.fenetre.get()));
    bool fini = false;
    QTimer::singleShot(0, f.fenetre.get(), [&] {
        if (moyen == 0)
            f.controle<QAction>("Quitter1")->trigger();
        else if (moyen == 1)
            QTest::keyClick(f.fenetre.get(), Qt::Key_F4, Qt::AltModifier);
        else
            f.fenetre->close();
    });
    // Ends the loop if nothing else did.
    QTimer::singleShot(3000, f.fenetre.get(), [&] {
        fini = true;
        QApplication::exit(1);
    });
    Fermeture_boites boites; // a question would be answered, and counted
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!fini);
    QVERIFY(boites.textes.isEmpty());
}

QTEST_MAIN(Test_demarrage)
#include "test_demarrage.moc"
