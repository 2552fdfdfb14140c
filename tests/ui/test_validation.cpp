// Validation from the window: what it shows, the port step's boxes and texts, its failures.
#include "barre_etat.h"
#include "champ_spin.h"
#include "erreurs.h"
#include "outils_fenetre.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

#include <new>
#include <stdexcept>

class Test_validation : public QObject {
    Q_OBJECT
private slots:
    void valeurs_par_defaut_data();
    void valeurs_par_defaut();
    void position_data();
    void position();
    void sans_fichier_de_configuration();
    void fichier_de_configuration_illisible();
    void heure_illisible();
    void erreur_hors_programme_data();
    void erreur_hors_programme();
    void deuxieme_validation();
    void double_clic_sur_l_heure();
    void barre_rouge_tant_que_le_port_n_est_pas_ouvert();
    void barre_rouge_quand_le_peripherique_est_perdu();
};

namespace {

QString texte(const Fenetre_test& f, const char* nom) {
    return f.controle<QLabel>(nom)->text();
}

void cliquer(Fenetre_test& f, bool par_le_label) {
    if (par_le_label)
        QTest::mouseClick(f.controle<QLabel>("Label_Heure_Courante"), Qt::LeftButton);
    else
        QTest::mouseClick(f.controle<QPushButton>("Button1_Init"), Qt::LeftButton);
}

// Whether the status bar's text stands on red, as drawn: midway between the end of the text and
// the end of its panel.
bool fond_rouge(const Fenetre_test& f) {
    auto* barre = f.controle<Barre_etat>("StatusBar");
    const QLabel* panneau = f.controle<QLabel>("StatusBar_texte");
    const QImage image = barre->grab().toImage();
    const int fin_texte = panneau->x() + panneau->sizeHint().width();
    const QPoint ou((fin_texte + panneau->geometry().right()) / 2, panneau->y() + panneau->height() / 2);
    const QColor c = image.pixelColor(ou * image.devicePixelRatio());
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}

void taper(QComboBox* liste, const QString& t) {
    liste->lineEdit()->selectAll();
    QTest::keyClick(liste->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(liste->lineEdit(), t);
}

} // namespace

void Test_validation::valeurs_par_defaut_data() {
    QTest::addColumn<bool>("par_le_label");
    QTest::newRow("Button1_Init") << false;
    QTest::newRow("click on Label_Heure_Courante") << true;
}

void Test_validation::valeurs_par_defaut() {
    QFETCH(bool, par_le_label);
    Dossier_travail d;
    Pty pty;
    QVERIFY(d.brancher(1, pty, 4800));
    Fenetre_test f;
    f.heure = "14:03:27";
    f.fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.fenetre.get()));
    cliquer(f, par_le_label);

    QVERIFY(f.erreurs.isEmpty());
    QCOMPARE(texte(f, "Label_Heure_a_init"), "14:03:27 (50607s)");
    QCOMPARE(texte(f, "Label_Heure_Courante"), "14:03:27 (50607s)");
    QCOMPARE(texte(f, "Label_Lat_dec"), "45.4701111");
    QCOMPARE(texte(f, "Label_Long_dec"), "2.0950750");
    QCOMPARE(texte(f, "Label_Altitude_Courante"), "0");
    QCOMPARE(texte(f, "Label_Lat_courante"), "Lat:   45°N 28' 12.40\"");
    QCOMPARE(texte(f, "Label_Long_courante"), "Long:  2°E 5' 42.27\"");
    QCOMPARE(texte(f, "Label_day"), "DAY:15");
    QCOMPARE(texte(f, "Label_month"), "Month:09");
    QCOMPARE(texte(f, "Label_year"), "Year:04");
    QCOMPARE(texte(f, "Label7"), "");
    QVERIFY(!f.controle<QLabel>("Label7")->isEnabled());
    QVERIFY(f.controle<QPushButton>("Button_update")->isEnabled());
    QCOMPARE(texte(f, "Label23"), "COM1  4800");
    QCOMPARE(f.controle<Barre_etat>("StatusBar")->texte(), "Port série ouvert");
    QVERIFY(f.minuterie->active());
    QCOMPARE(f.minuterie->intervalle(), 1000);
    QVERIFY(f.fenetre->etat().Validation_faite);
    QCOMPARE(f.fenetre->etat().nb_trames_emises, 0); // validation sends nothing
    QCOMPARE(pty.vider(), QByteArray());
}

void Test_validation::position_data() {
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<int>("centiemes");
    QTest::addColumn<QString>("lat_dec");
    QTest::addColumn<QString>("long_dec");
    QTest::addColumn<QString>("lat_courante");
    QTest::newRow("west") << "N"
                          << "W" << 40 << "45.4701111"
                          << "-2.0950750"
                          << "Lat:   45°N 28' 12.40\"";
    QTest::newRow("south") << "S"
                           << "E" << 40 << "-45.4701111"
                           << "2.0950750"
                           << "Lat:   45°S 28' 12.40\"";
    QTest::newRow("lower-case n is south") << "n"
                                           << "E" << 40 << "-45.4701111"
                                           << "2.0950750"
                                           << "Lat:   45°n 28' 12.40\"";
    QTest::newRow("empty hemisphere") << ""
                                      << "" << 40 << "-45.4701111"
                                      << "-2.0950750"
                                      << "Lat:   45° 28' 12.40\"";
    QTest::newRow("hundredths below ten") << "N"
                                          << "E" << 5 << "45.4700139"
                                          << "2.0950750"
                                          << "Lat:   45°N 28' 12.05\"";
}

void Test_validation::position() {
    QFETCH(QString, latitude);
    QFETCH(QString, longitude);
    QFETCH(int, centiemes);
    QFETCH(QString, lat_dec);
    QFETCH(QString, long_dec);
    QFETCH(QString, lat_courante);
    Dossier_travail d;
    Pty pty;
    QVERIFY(d.brancher(1, pty, 4800));
    Fenetre_test f;
    taper(f.controle<QComboBox>("TComboBox_Latitude_signe"), latitude);
    taper(f.controle<QComboBox>("TComboBox_Longitude_signe"), longitude);
    f.controle<Champ_spin>("SpinEdit_LAT_S100")->setValue(centiemes);
    f.controle<QPushButton>("Button1_Init")->click();
    QCOMPARE(texte(f, "Label_Lat_dec"), lat_dec);
    QCOMPARE(texte(f, "Label_Long_dec"), long_dec);
    QCOMPARE(texte(f, "Label_Lat_courante"), lat_courante);
}

void Test_validation::sans_fichier_de_configuration() {
    Dossier_travail d;
    Pty pty; // COM1, the port in force without the file
    QVERIFY(d.lier(1, pty.chemin()));
    Fenetre_test f;
    Fermeture_boites boites;
    f.controle<QPushButton>("Button1_Init")->click();
    QCOMPARE(boites.textes,
             QStringList({"fichier\"RS232.cfg\" Introuvable, Utilisation parametres par défault"}));
    QCOMPARE(texte(f, "Label23"), "COM");
    QCOMPARE(f.controle<Barre_etat>("StatusBar")->texte(), "Port série ouvert");
    QVERIFY(f.minuterie->active());
    QVERIFY(f.erreurs.isEmpty());
}

void Test_validation::fichier_de_configuration_illisible() {
    Dossier_travail d;
    Pty pty;
    QVERIFY(d.lier(1, pty.chemin()));
    QVERIFY(d.ecrire("RS232.cfg", "COM1\r\n4800\r\n"));
    Fenetre_test f;
    Fermeture_boites boites;
    f.controle<QPushButton>("Button1_Init")->click();
    // Named with its line in the warning; the validation goes on with the settings in force.
    QCOMPARE(boites.textes,
             QStringList({QString::fromUtf8("RS232.cfg, ligne 1 : Saisie numérique incorrecte : "
                                            "paramètres par défaut utilisés")}));
    QVERIFY(f.erreurs.isEmpty());
    QCOMPARE(texte(f, "Label23"), "COM");
    QCOMPARE(f.controle<Barre_etat>("StatusBar")->texte(), "Port série ouvert");
    QVERIFY(f.minuterie->active());
    QCOMPARE(texte(f, "Label_Lat_dec"), "45.4701111");
    QVERIFY(f.controle<QPushButton>("Button1_Init")->isEnabled()); // the window stays usable
}

void Test_validation::heure_illisible() {
    Dossier_travail d;
    Pty pty;
    QVERIFY(d.brancher(1, pty, 4800));
    Fenetre_test f;
    f.heure = "1:03:27 PM";
    f.controle<QPushButton>("Button1_Init")->click();
    QCOMPARE(f.erreurs.size(), 1);
    QVERIFY(!f.erreurs[0].isEmpty());
    // Steps 1 to 3 took effect; nothing after the time split did.
    QVERIFY(f.fenetre->etat().Validation_faite);
    QCOMPARE(texte(f, "Label7"), "");
    QVERIFY(f.controle<QPushButton>("Button_update")->isEnabled());
    QCOMPARE(texte(f, "Label_Heure_a_init"), "00:00:00");
    QCOMPARE(texte(f, "Label_Lat_dec"), "0");
    QCOMPARE(f.controle<Barre_etat>("StatusBar")->texte(), "Port serie Disconnected");
    QVERIFY(!f.minuterie->active());
}

// What escapes from below the program (the library, the memory) is reported in French too;
// with the English button, in English, the engine's own French texts included.
void Test_validation::erreur_hors_programme_data() {
    QTest::addColumn<int>("genre");
    QTest::addColumn<bool>("anglais");
    QTest::addColumn<QString>("texte");
    QTest::newRow("library error") << 0 << false << "Erreur inattendue";
    QTest::newRow("out of memory") << 1 << false << "Mémoire insuffisante";
    QTest::newRow("not an exception class") << 2 << false << "Erreur inattendue";
    QTest::newRow("engine I/O") << 3 << false << "Disque plein";
    QTest::newRow("engine conversion") << 4 << false << "'1:' n'est pas une valeur entière correcte";
    QTest::newRow("library error, English") << 0 << true << "Unexpected error";
    QTest::newRow("out of memory, English") << 1 << true << "Out of memory";
    QTest::newRow("engine I/O, English") << 3 << true << "Disk full";
    QTest::newRow("engine I/O code, English") << 5 << true << "I/O error 27";
    QTest::newRow("engine conversion, English") << 4 << true << "'1:' is not a valid integer value";
}

void Test_validation::erreur_hors_programme() {
    QFETCH(int, genre);
    QFETCH(bool, anglais);
    QFETCH(QString, texte);
    Dossier_travail d;
    Fenetre_test f;
    f.panne = [genre] {
        if (genre == 0)
            throw std::out_of_range("basic_string::substr");
        if (genre == 1)
            throw std::bad_alloc();
        if (genre == 3)
            throw Erreur_es("Disque plein");
        if (genre == 4)
            throw Erreur_conversion("'1:' n'est pas une valeur enti\xE8re correcte");
        if (genre == 5)
            throw Erreur_es("Erreur d'E/S 27");
        throw 42;
    };
    if (anglais)
        QTest::mouseClick(f.controle<QButtonGroup>("RadioGroup_language")->button(1), Qt::LeftButton);
    f.controle<QPushButton>("Button1_Init")->click();
    QCOMPARE(f.erreurs, QStringList({texte}));
    QVERIFY(!f.minuterie->active());
}

void Test_validation::deuxieme_validation() {
    Dossier_travail d;
    Pty pty;
    QVERIFY(d.brancher(1, pty, 4800));
    Fenetre_test f;
    f.controle<Champ_spin>("SpinEdit_V_Horizontale")->setValue(36); // 10 m/s
    f.controle<QPushButton>("Button1_Init")->click();
    f.heure = "14:05:19";
    f.controle<QPushButton>("Button_update")->click();
    QCOMPARE(texte(f, "Label_distance"), "     100");
    const int periodes = f.minuterie->periodes;

    // A new origin and the initial fix again; the counter, the distance and the period go on.
    f.controle<Champ_spin>("SpinEdit_Lat_degres")->setValue(10);
    f.heure = "14:06:00";
    f.controle<QPushButton>("Button1_Init")->click();
    QCOMPARE(texte(f, "Label_Lat_dec"), "10.4701111");
    QCOMPARE(texte(f, "Label_Heure_a_init"), "14:06:00 (50760s)");
    QCOMPARE(f.fenetre->etat().nb_trames_emises, 1);
    QCOMPARE(f.minuterie->periodes, periodes);
    QVERIFY(f.minuterie->active());
    f.heure = "14:06:02";
    f.controle<QPushButton>("Button_update")->click();
    QCOMPARE(texte(f, "Label_nb_trames_emises"), "2");
    QCOMPARE(texte(f, "Label_distance"), "     120"); // 2 s from the second validation
    QCOMPARE(texte(f, "Label_Lat_c_T").left(3), "+10");
    QCOMPARE(texte(f, "Label23"), "COM1  4800");
}

void Test_validation::double_clic_sur_l_heure() {
    Dossier_travail d;
    Pty pty;
    QVERIFY(d.brancher(1, pty, 4800));
    Fenetre_test f;
    int lectures = 0;
    f.panne = [&lectures] { ++lectures; }; // counts the clock reads: one per validation
    f.fenetre->resize(820, 600);           // the whole content in view, the label included
    f.fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.fenetre.get()));
    QLabel* heure = f.controle<QLabel>("Label_Heure_Courante");

    // Through the window, as the platform delivers it: press, release, then a second press that
    // the application turns into a double-click, and its release.
    QWindow* fenetre = f.fenetre->windowHandle();
    const QPoint centre = heure->mapTo(f.fenetre.get(), heure->rect().center());
    QTest::mouseDClick(fenetre, Qt::LeftButton, {}, centre);
    QCOMPARE(lectures, 1); // the second press of a double-click is no click
    QTest::mouseClick(heure, Qt::LeftButton);
    QCOMPARE(lectures, 2);
    QTest::mouseClick(heure, Qt::RightButton);
    QCOMPARE(lectures, 2);
}

QTEST_MAIN(Test_validation)
#include "test_validation.moc"

void Test_validation::barre_rouge_tant_que_le_port_n_est_pas_ouvert() {
    Dossier_travail d;
    Pty pty;
    QVERIFY(d.ecrire("RS232.cfg", "1\r\n4800\r\n"));
    QVERIFY(d.lier(1, d.chemin("absent")));
    Fenetre_test f;
    f.fenetre->resize(1000, 600); // room right of the longest text
    f.fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.fenetre.get()));
    auto* barre = f.controle<Barre_etat>("StatusBar");
    QVERIFY(barre->alerte());
    QVERIFY(fond_rouge(f));

    f.controle<QPushButton>("Button1_Init")->click();
    QCOMPARE(barre->texte(), "Erreur: ne peut se connecter. Verifier config port");
    QVERIFY(barre->alerte());
    QVERIFY(fond_rouge(f));
    QCOMPARE(f.controle<QLabel>("Label23")->toolTip(), d.chemin("absent"));
    QCOMPARE(barre->toolTip(), d.chemin("absent"));

    QVERIFY(d.lier(1, pty.chemin()));
    f.controle<QPushButton>("Button1_Init")->click();
    QCOMPARE(barre->texte(), "Port série ouvert");
    QVERIFY(!barre->alerte());
    QVERIFY(!fond_rouge(f));
    QCOMPARE(f.controle<QLabel>("Label23")->toolTip(), pty.chemin());
    QCOMPARE(barre->toolTip(), pty.chemin());
    QVERIFY(f.erreurs.isEmpty());
}

void Test_validation::barre_rouge_quand_le_peripherique_est_perdu() {
    Dossier_travail d;
    auto pty = std::make_unique<Pty>();
    QVERIFY(d.brancher(1, *pty, 4800));
    Fenetre_test f;
    auto* barre = f.controle<Barre_etat>("StatusBar");
    f.controle<QPushButton>("Button1_Init")->click();
    QVERIFY(!barre->alerte());
    auto* manuel = f.controle<QPushButton>("Button_update");
    pty->fermer_maitre();
    QTRY_VERIFY_WITH_TIMEOUT((manuel->click(), barre->texte() == "Port série perdu"), 5000);
    QVERIFY(barre->alerte());

    pty = std::make_unique<Pty>();
    QVERIFY(d.brancher(1, *pty, 4800));
    f.controle<QPushButton>("Button1_Init")->click();
    QCOMPARE(barre->texte(), "Port série ouvert");
    QVERIFY(!barre->alerte());
    QCOMPARE(barre->toolTip(), pty->chemin());
}
