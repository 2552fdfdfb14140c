// Building the window: groups, controls with their names, first texts, ranges and places.
#include "barre_etat.h"
#include "champ_spin.h"
#include "comm_port_driver.h"
#include "extension_contenu.h"
#include "icone.h"
#include "label_cliquable.h"
#include "langues.h"
#include "molette_focus.h"
#include "reception.h"
#include "simulateur_gps.h"
#include "table_options.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QFont police(int points, bool gras) {
    QFont f("MS Sans Serif");
    f.setPointSize(points);
    f.setBold(gras);
    return f;
}

const QFont& titre() {
    static const QFont f = police(12, true);
    return f;
}
const QFont& saisie() {
    static const QFont f = police(10, true);
    return f;
}
const QFont& degre() {
    static const QFont f = police(14, true);
    return f;
}

QLabel* label(QWidget* parent, const char* nom, const QString& texte, int x, int y,
              const QFont* f = nullptr) {
    auto* l = new QLabel(parent);
    l->setObjectName(nom);
    if (f)
        l->setFont(*f);
    l->move(x, y);
    poser_texte(l, texte);
    return l;
}

Champ_spin* spin(QWidget* parent, const char* nom, int32_t min, int32_t max, int32_t valeur, QRect place,
                 int32_t pas = 1) {
    auto* s = new Champ_spin(parent);
    s->setObjectName(nom);
    s->setFont(saisie());
    s->setRange(min, max);
    s->setSingleStep(pas);
    s->setValue(valeur);
    s->setGeometry(place);
    return s;
}

QComboBox* liste(QWidget* parent, const char* nom, const QStringList& elements, const QString& texte,
                 QRect place) {
    auto* c = new QComboBox(parent);
    c->setObjectName(nom);
    c->setFont(saisie());
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr); // the typed text stays exactly as typed
    c->addItems(elements);
    c->setEditText(texte);
    c->lineEdit()->setCursorPosition(0); // show the start of a text wider than the box
    c->setGeometry(place);
    Molette_focus::installer(c);
    return c;
}

QFrame* groupe(QWidget* parent, const char* nom, QRect place) {
    auto* g = new QFrame(parent);
    g->setObjectName(nom);
    g->setFrameStyle(QFrame::Panel | QFrame::Raised);
    g->setLineWidth(1);
    g->setGeometry(place);
    return g;
}

} // namespace

void poser_texte(QLabel* label, const QString& texte) {
    label->setText(texte);
    label->adjustSize();
}

void Tsimu_gps::construire_menu() {
    QMenuBar* barre = menuBar();
    barre->setObjectName("MainMenu1");
    menu_Fichier = barre->addMenu("&Fichier");
    menu_Fichier->setObjectName("menu_Fichier");
    Quitter1 = menu_Fichier->addAction("&Quitter");
    Quitter1->setObjectName("Quitter1");
    Quitter1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    construire_menu_Options();
    menu_Affichage = barre->addMenu(QString());
    menu_Affichage->setObjectName("menu_Affichage");
    // An empty item between the two menus: no sub-items, no action.
    barre->addAction(QString());
    Aide1 = barre->addMenu("&Aide");
    Aide1->setObjectName("Aide1");
    Aproposde1 = Aide1->addAction("&A propos de ...");
    Aproposde1->setObjectName("Aproposde1");
}

void Tsimu_gps::construire_menu_Options() {
    menu_Options = menuBar()->addMenu(QString::fromUtf8(legende_options("menu_Options").francais));
    menu_Options->setObjectName("menu_Options");
    for (const Option* c : options_du_menu()) {
        const QString nom = QStringLiteral("Option_") + c->nom;
        QAction* a =
            menu_Options->addAction(QString::fromUtf8(legende_options(nom.toLatin1().constData()).francais));
        a->setObjectName(nom);
        a->setCheckable(true);
        actions_options_.push_back(a);
    }
    menu_Options->addSeparator();
    Sorties1 = menu_Options->addAction(QString::fromUtf8(legende_options("Sorties1").francais));
    Sorties1->setObjectName("Sorties1");
}

QFrame* Tsimu_gps::construire_Panel1(QWidget* parent) {
    QFrame* g = groupe(parent, "Panel1", {0, 0, 514, 186});
    label(g, "Label_Val_init", "Init values", 8, 4, &titre());

    label(g, "Label_Latitude", "Latitude", 8, 32, &titre());
    TComboBox_Latitude_signe = liste(g, "TComboBox_Latitude_signe", {"N", "S"}, "N", {100, 30, 44, 24});
    SpinEdit_Lat_degres = spin(g, "SpinEdit_Lat_degres", 0, 89, 45, {148, 30, 48, 24});
    label(g, "Label_Lat_degre", "°", 198, 26, &degre());
    SpinEdit_Lat_minutes = spin(g, "SpinEdit_Lat_minutes", 0, 59, 28, {212, 30, 48, 24});
    label(g, "Label_Lat_mn", "mn", 262, 35);
    SpinEdit_Lat_secondes = spin(g, "SpinEdit_Lat_secondes", 0, 59, 12, {282, 30, 48, 24});
    label(g, "Label_Lat_s", "s", 332, 35);
    SpinEdit_LAT_S100 = spin(g, "SpinEdit_LAT_S100", 0, 99, 40, {342, 30, 48, 24});
    label(g, "Label_Lat_S100", "S/100", 392, 35);
    Label_Lat_dec = label(g, "Label_Lat_dec", "0", 430, 35);

    label(g, "Label_Longitude", "Longitude", 8, 62, &titre());
    TComboBox_Longitude_signe = liste(g, "TComboBox_Longitude_signe", {"E", "W"}, "E", {100, 60, 44, 24});
    SpinEdit_long_degres = spin(g, "SpinEdit_long_degres", 0, 179, 2, {148, 60, 48, 24});
    label(g, "Label_Long_degre", "°", 198, 56, &degre());
    SpinEdit_long_minutes = spin(g, "SpinEdit_long_minutes", 0, 59, 5, {212, 60, 48, 24});
    label(g, "Label_Long_mn", "mn", 262, 65);
    SpinEdit_Long_secondes = spin(g, "SpinEdit_Long_secondes", 0, 59, 42, {282, 60, 48, 24});
    label(g, "Label_s", "s", 332, 65);
    SpinEdit_long_s100 = spin(g, "SpinEdit_long_s100", 0, 99, 27, {342, 60, 48, 24});
    label(g, "Label_Long_S100", "S/100", 392, 65);
    Label_Long_dec = label(g, "Label_Long_dec", "0", 430, 65);

    label(g, "Label_Altitude", "Altitude", 8, 92, &titre());
    SpinEdit_Altitude = spin(g, "SpinEdit_Altitude", 0, 90000, 0, {148, 90, 64, 24});
    label(g, "Label_M", "M", 214, 95);
    Label7 = label(g, "Label7", "Valider en premier pour ouvrir le port série", 240, 95);
    Label7->setAutoFillBackground(true);
    QPalette rouge = Label7->palette();
    rouge.setColor(QPalette::Window, Qt::red);
    Label7->setPalette(rouge);

    Button1_Init = new QPushButton("Validation et ouverture port serie", g);
    Button1_Init->setObjectName("Button1_Init");
    Button1_Init->setGeometry(148, 122, 240, 26);

    label(g, "Label21", "Heure à l'initialisation :", 8, 162);
    Label_Heure_a_init = label(g, "Label_Heure_a_init", "00:00:00", 148, 162);
    label(g, "Label22", "Port série:", 320, 162);
    Label23 = label(g, "Label23", "COM", 400, 162);
    return g;
}

QFrame* Tsimu_gps::construire_Panel2(QWidget* parent) {
    QFrame* g = groupe(parent, "Panel2", {0, 184, 514, 170});
    label(g, "Label6", "Ces paramétres sont validés à chaque modifications", 8, 6);

    label(g, "Label_Route", "Route", 8, 32, &titre());
    SpinEdit_route = spin(g, "SpinEdit_route", 0, 359, 0, {72, 30, 52, 24});
    const QFont virgule = police(18, true);
    label(g, "Label11", ",", 128, 18, &virgule);
    SpinEdit_Route_10 = spin(g, "SpinEdit_Route_10", 0, 90, 0, {142, 30, 48, 24}, 10);
    label(g, "Label8", "Degré", 194, 35);

    label(g, "Label_Vitesse_H", "Horizontal Speed", 8, 64, &titre());
    SpinEdit_V_Horizontale = spin(g, "SpinEdit_V_Horizontale", 0, 999, 0, {172, 62, 50, 24});
    label(g, "Label_KMH", "Km/h", 224, 67);

    label(g, "Label_V_Verticale", "Verticale speed", 8, 96, &titre());
    SpinEdit_V_Verticale = spin(g, "SpinEdit_V_Verticale", -10, 50, 0, {172, 94, 50, 24});
    label(g, "Label_ms", "m/s", 224, 99);

    label(g, "Label4", "Position valide?", 8, 132);
    TComboBox_trame_valide = liste(g, "TComboBox_trame_valide", {"Y", "N"}, "Y", {172, 128, 50, 24});

    auto* separation = new QFrame(g);
    separation->setObjectName("Bevel2");
    separation->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    separation->setGeometry(254, 26, 4, 138);

    label(g, "Label_Nb_sat", "Nb Satellites", 262, 32, &titre());
    SpinEdit_Nb_sat = spin(g, "SpinEdit_Nb_sat", 0, 9, 4, {400, 30, 44, 24});

    label(g, "Label9", "HDOP", 262, 64, &titre());
    SpinEdit_HDOP_1 = spin(g, "SpinEdit_HDOP_1", 0, 9, 5, {400, 62, 44, 24});
    const QFont point = police(24, true);
    label(g, "Label10", ".", 448, 44, &point);
    SpinEdit_HDOP_2 = spin(g, "SpinEdit_HDOP_2", 0, 9, 2, {462, 62, 44, 24});

    label(g, "Label16", "Mode indicator", 262, 98, &saisie());
    ComboBox_mode_indicator =
        liste(g, "ComboBox_mode_indicator", {"Autonomus", "Differential", "Estimated", "Not_valid_data"},
              "Autonomous", {376, 94, 134, 24});
    ComboBox_mode_indicator->lineEdit()->setMaxLength(20);

    SpinEdit_Day = spin(g, "SpinEdit_Day", 1, 31, 1, {262, 124, 48, 24});
    SpinEdit_month = spin(g, "SpinEdit_month", 1, 12, 1, {330, 124, 48, 24});
    SpinEdit_year = spin(g, "SpinEdit_year", 0, 99, 0, {398, 124, 48, 24});
    Label_day = label(g, "Label_day", "DAY: 15", 262, 150);
    Label_month = label(g, "Label_month", "Month: 10", 330, 150);
    Label_year = label(g, "Label_year", "Year: 04", 398, 150);
    return g;
}

QFrame* Tsimu_gps::construire_Panel3(QWidget* parent) {
    QFrame* g = groupe(parent, "Panel3", {0, 352, 642, 162});
    auto pane = [g](const char* nom, QRect place) {
        auto* p = new QPlainTextEdit(g);
        p->setObjectName(nom);
        p->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        p->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        p->setGeometry(place);
        // What they show is what went out and came in: the operator reads and copies, never
        // types (the program's own writes go through the document). Tab moves on.
        p->setReadOnly(true);
        p->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        p->setTabChangesFocus(true);
        return p;
    };
    label(g, "Label1", "TX", 8, 4, &saisie());
    TxMemo = pane("TxMemo", {8, 22, 300, 132});
    label(g, "Label3", "RX", 316, 4, &saisie());
    RXMemo = pane("RXMemo", {316, 22, 220, 132});
    preparer_reception(*RXMemo);
    label(g, "Label2", "Number of", 544, 30);
    label(g, "Label5", "Transmited", 544, 46);
    label(g, "Label12", "sequences:", 544, 62);
    Label_nb_trames_emises = label(g, "Label_nb_trames_emises", "0", 544, 84, &titre());
    return g;
}

QFrame* Tsimu_gps::construire_Panel4(QWidget* parent) {
    QFrame* g = groupe(parent, "Panel4", {520, 0, 266, 122});
    auto coche = [g](const char* nom, const char* texte, int y) {
        auto* c = new QCheckBox(texte, g);
        c->setObjectName(nom);
        c->setFont(saisie());
        c->setChecked(true);
        c->move(10, y);
        c->adjustSize();
        return c;
    };
    CheckBox_GPGGA = coche("CheckBox_GPGGA", "GPGGA", 10);
    CheckBox_GPRMC = coche("CheckBox_GPRMC", "GPRMC", 38);
    CheckBox_GPVTG = coche("CheckBox_GPVTG", "GPVTG", 66);
    label(g, "Label13", "Repetition trames", 110, 8, &saisie());
    label(g, "Label15", "tous les :", 110, 36);
    SpinEdit_sequence = spin(g, "SpinEdit_sequence", 0, 59, 1, {170, 32, 48, 24});
    label(g, "Label14", "S", 222, 37);
    Button_update = new QPushButton("Manuel transmission", g);
    Button_update->setObjectName("Button_update");
    Button_update->setGeometry(110, 78, 146, 28);
    // Under the three boxes, in the room left there: the receiver options' dialog.
    Recepteur1 = new QPushButton(QString::fromUtf8(legende_options("Recepteur1").francais), g);
    Recepteur1->setObjectName("Recepteur1");
    Recepteur1->setGeometry(8, 94, 96, 22);
    return g;
}

QFrame* Tsimu_gps::construire_valeurs_courantes(QWidget* parent) {
    QFrame* g = groupe(parent, "Panel3Label_Lat_courante", {520, 120, 266, 234});
    label(g, "Label_Valeurs_courantes", "Current values", 8, 4, &titre());
    Label_Lat_courante = label(g, "Label_Lat_courante", "Latitude", 8, 30, &saisie());
    Label_Lat_c_T = label(g, "Label_Lat_c_T", "0", 8, 50, &saisie());
    Label_Long_courante = label(g, "Label_Long_courante", "Longitude", 8, 74, &saisie());
    Label_Long_c_T = label(g, "Label_Long_c_T", "0", 8, 94, &saisie());
    label(g, "Label18", "Altitude (Métres):", 8, 122);
    Label_Altitude_Courante = label(g, "Label_Altitude_Courante", "0", 130, 120, &saisie());
    label(g, "Label19", "Altitude (Pieds):", 8, 146);
    Label_alt_pieds = label(g, "Label_alt_pieds", "0", 130, 144, &saisie());
    label(g, "Label20", "Heure :", 8, 170);
    Label_Heure_Courante = new Label_cliquable(g);
    Label_Heure_Courante->setObjectName("Label_Heure_Courante");
    Label_Heure_Courante->setFont(saisie());
    Label_Heure_Courante->move(70, 168);
    poser_texte(Label_Heure_Courante, "00:00:00");
    label(g, "Label17", "Distance (Mètres):", 8, 196);
    const QFont normal = police(10, false); // the distance is the one value in normal weight
    Label_distance = label(g, "Label_distance", "0", 130, 194, &normal);
    return g;
}

QWidget* Tsimu_gps::construire_langue(QWidget* parent) {
    auto* onglets = new QTabWidget(parent);
    onglets->setObjectName("TabControl1");
    onglets->setGeometry(648, 360, 138, 154);
    auto* page = new QWidget;
    auto* cadre = new QGroupBox(page);
    cadre->setObjectName("RadioGroup_language_cadre");
    auto* colonne = new QVBoxLayout(cadre);
    RadioGroup_language = new QButtonGroup(cadre);
    RadioGroup_language->setObjectName("RadioGroup_language");
    const char* const elements[] = {"Français", "English", "other"};
    for (int i = 0; i < 3; ++i) {
        auto* bouton = new QRadioButton(QString::fromUtf8(elements[i]), cadre);
        bouton->setObjectName(QStringLiteral("RadioGroup_language_%1").arg(i));
        RadioGroup_language->addButton(bouton, i);
        colonne->addWidget(bouton);
    }
    RadioGroup_language->button(0)->setChecked(true);
    auto* marge = new QVBoxLayout(page);
    marge->setContentsMargins(6, 6, 6, 6);
    marge->addWidget(cadre);
    onglets->addTab(page, "Language");
    return onglets;
}

// In a window larger than the design, the TX and RX panes take the free space: wider to the
// right (half each), taller downwards; the counter and the language group move with them.
void Tsimu_gps::etendre_panneaux(QWidget* contenu, QSize dessin, QWidget* transmission, QWidget* langue) {
    using P = Extension_contenu::Part;
    auto* extension = new Extension_contenu(contenu, dessin);
    extension->suivre(transmission, P::aucune, P::aucune, P::toute, P::toute);
    extension->suivre(TxMemo, P::aucune, P::aucune, P::moitie, P::toute);
    extension->suivre(transmission->findChild<QLabel*>("Label3"), P::moitie, P::aucune);
    extension->suivre(RXMemo, P::moitie, P::aucune, P::autre_moitie, P::toute);
    for (const char* nom : {"Label2", "Label5", "Label12", "Label_nb_trames_emises"})
        extension->suivre(transmission->findChild<QLabel*>(nom), P::toute, P::aucune);
    extension->suivre(langue, P::toute, P::aucune);
}

void Tsimu_gps::construire_contenu() {
    QFont defaut = police(8, false);
    setFont(defaut);
    setWindowTitle("Simulateur de GPS format NMEA");
    setWindowIcon(icone_programme());

    auto* defilement = new QScrollArea(this);
    defilement->setObjectName("Defilement");
    // The content never shrinks below its design size (it scrolls) and fills a larger window.
    defilement->setWidgetResizable(true);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    defilement->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* contenu = new QWidget;
    contenu->setObjectName("Contenu");
    const QSize dessin(786, 514);
    contenu->setMinimumSize(dessin);
    contenu->resize(dessin);
    construire_Panel1(contenu);
    construire_Panel2(contenu);
    QFrame* transmission = construire_Panel3(contenu);
    construire_Panel4(contenu);
    construire_valeurs_courantes(contenu);
    QWidget* langue = construire_langue(contenu);
    etendre_panneaux(contenu, dessin, transmission, langue);
    defilement->setWidget(contenu);
    setCentralWidget(defilement);

    StatusBar = new Barre_etat(this);
    StatusBar->setObjectName("StatusBar");
    StatusBar->definir_texte("Port serie Disconnected", true); // not open yet
    // Fixed for the run before the window exists: mesure.txt, RS232.cfg and the COMn links are here.
    StatusBar->montrer_dossier(QDir::currentPath());
    setStatusBar(StatusBar);

    // Restored size, centred; the program entry shows the window maximised.
    resize(482, 323);
    if (const QScreen* ecran = screen())
        move(ecran->availableGeometry().center() - rect().center());
}
