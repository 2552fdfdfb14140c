#pragma once
#include "etape_port.h"
#include "etat_simulation.h"
#include "horloge.h"
#include "langues.h"
#include "minuterie.h"
#include "options.h"
#include "reglages.h"
#include "reglages_sorties.h"
#include "session.h"
#include "tick.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Barre_etat;
class Champs_ciel;
class Champ_spin;
class Commande_rejeu;
class Controle_itineraire;
class CommPortDriver;
class Dialogue_sorties;
class Dialogue_recepteur;
class Face_fenetre;
class Groupe_sorties;
class Label_cliquable;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class Scenario_fenetre;
class Tinfo;
class Vues_fenetre;

// The operator window: every input and display, the menu and the status bar, as the view and
// controller of one run (its state, timer, serial port and log). Its handlers carry the names
// of the control and event they serve.
class Tsimu_gps : public QMainWindow {
    Q_OBJECT
public:
    // Shows the French text of what escaped a handler; the window stays usable.
    using Rapporteur = std::function<void(const QString&)>;
    struct Dependances {
        std::unique_ptr<Minuterie> minuterie; // a timer over QTimer when empty
        Rapporteur rapporteur;                // a modal error box when empty
        Source_date date;                     // today's date; the system's when empty
        std::string chemin_journal;           // the log; mesure.txt when empty
    };

    // An empty clock reads the system's, local or UTC as the options say.
    explicit Tsimu_gps(Horloge horloge = {}, Dependances dependances = {}, QWidget* parent = nullptr);
    ~Tsimu_gps() override;

    void definir_info(Tinfo* info) { info_ = info; }
    void definir_rapporteur(Rapporteur rapporteur);

    // Output options: read by the run at each tick; the Options menu edits them and then calls
    // the function given here with the option's name.
    const Options_sortie& options() const { return session_->options(); }
    void definir_options(const Options_sortie& options);
    void sur_option_changee(std::function<void(const QString& nom)> f) { option_changee_ = std::move(f); }
    // The presets that are set go into their controls, as the operator would type them before
    // validating; the others stay as they are.
    void definir_prereglages(const Prereglages& p);
    // Port and speed for this run in place of RS232.cfg's.
    void definir_surcharge_port(const Surcharge_port& s) { session_->definir_surcharge_port(s); }
    // A note of the start-up (the INI file) beside the status text.
    void noter(const QString& note);
    QString note() const;
    // Validation with nobody at the screen: a warning of the port step does not wait for OK.
    void valider_sans_attendre();
    // The controls the presets set, as they are now.
    Prereglages prereglages() const;
    // The File menu's scenario items and the timeline's view.
    Scenario_fenetre& scenario() { return *scenario_; }
    // Shows a failure as a handler's: the error box, or the report given.
    void rapporter(const QString& texte) { signaler(texte); }
    // The "Récepteur..." button: the receiver options' dialog, made at the first call.
    void Recepteur1Click();

    const Etat_simulation& etat() const { return session_->etat(); }
    const std::string& trame_courante() const { return session_->trame_courante(); }
    Minuterie& Timer_trame() { return session_->minuterie(); }
    CommPortDriver& commPortDriver() { return session_->port_serie(); }
    Session& session() { return *session_; }
    // The View menu's map and sky, fed from every burst as sent.
    Vues_fenetre& vues() { return *vues_; }

    // The outputs besides the serial port: applied now (each one on is opened at once, before
    // any validation, so a listener can attach), summed up in the status bar. The Outputs
    // dialog applies what the operator chose, then calls the function given here.
    void definir_sorties(const Reglages_sorties& r);
    void sur_sorties_choisies(std::function<void(const Reglages_sorties&)> f) {
        sorties_choisies_ = std::move(f);
    }
    Groupe_sorties& sorties();
    // The Options menu's "Sorties": the dialog, made at the first call.
    void Sorties1Click();

    // The File menu's replay of a recorded log, its bar and its state.
    Commande_rejeu& rejeu() { return *rejeu_; }
    // The simulation's controls shown read-only (during a replay) or usable again.
    void lecture_seule(bool oui);
    // The route's menu entries and panel.
    Controle_itineraire& itineraire() { return *itineraire_; }

    // Handlers.
    void demarrage();
    void Button_InitClick();
    void RVS(QObject* sender);
    void Lectures_variables();
    void Timer_trameTimer();
    void SpinEdit_sequenceChange();
    void update_Onclick();
    void RadioGroup_languageClick();
    void CommPortDriverReceiveData(const QByteArray& donnees);
    void SORTIR();
    void Aproposde1Click();

private:
    void construire_menu();
    void construire_menu_Options();
    void option_cochee(size_t rang, bool coche);
    // The sentence check boxes, each with its flag of the selection.
    std::array<std::pair<QCheckBox*, bool Selection_trames::*>, 3> cases_trames() const;
    void construire_contenu();
    void construire_itineraire();
    // The route the options name, loaded (or closed) when it is not the one loaded.
    void suivre_itineraire_des_options(const Options_sortie& options);
    QFrame* construire_Panel1(QWidget* parent);
    QFrame* construire_Panel2(QWidget* parent);
    QFrame* construire_Panel3(QWidget* parent);
    QFrame* construire_Panel4(QWidget* parent);
    QFrame* construire_valeurs_courantes(QWidget* parent);
    QWidget* construire_langue(QWidget* parent);
    void etendre_panneaux(QWidget* contenu, QSize dessin, QWidget* transmission, QWidget* langue);
    void relier();

    Parametres_init lire_init() const;
    Parametres_vivants lire_vivants() const;
    int32_t lire_sequence() const;
    void afficher(Affichage label, const QString& texte);
    Langue langue() const;
    void resumer_sorties();
    // Runs one handler's body; what escapes goes to the error report.
    template <class Corps> void proteger(Corps&& corps);
    void signaler(const QString& texte);

    std::function<void(const QString&)> option_changee_;
    bool avertir_sans_attendre_ = false;
    Rapporteur rapporteur_;
    Tinfo* info_ = nullptr;
    Dialogue_sorties* dialogue_sorties_ = nullptr;
    std::function<void(const Reglages_sorties&)> sorties_choisies_;
    QTimer* resume_sorties_ = nullptr; // the summary redrawn once per burst of changes
    Dialogue_recepteur* dialogue_recepteur_ = nullptr;
    Scenario_fenetre* scenario_ = nullptr;

    std::unique_ptr<Face_fenetre> face_;
    std::unique_ptr<Champs_ciel> champs_ciel_; // the fields the sky from orbits fills
    std::unique_ptr<Session> session_;
    Commande_rejeu* rejeu_ = nullptr; // a child of the window
    Controle_itineraire* itineraire_ = nullptr;

    // Controls the handlers read or write.
    QComboBox *TComboBox_Latitude_signe = nullptr, *TComboBox_Longitude_signe = nullptr;
    Champ_spin *SpinEdit_Lat_degres = nullptr, *SpinEdit_Lat_minutes = nullptr,
               *SpinEdit_Lat_secondes = nullptr, *SpinEdit_LAT_S100 = nullptr;
    Champ_spin *SpinEdit_long_degres = nullptr, *SpinEdit_long_minutes = nullptr,
               *SpinEdit_Long_secondes = nullptr, *SpinEdit_long_s100 = nullptr;
    Champ_spin* SpinEdit_Altitude = nullptr;
    QLabel *Label_Lat_dec = nullptr, *Label_Long_dec = nullptr, *Label7 = nullptr;
    QLabel *Label_Heure_a_init = nullptr, *Label23 = nullptr;
    QPushButton* Button1_Init = nullptr;

    Champ_spin *SpinEdit_route = nullptr, *SpinEdit_Route_10 = nullptr, *SpinEdit_V_Horizontale = nullptr,
               *SpinEdit_V_Verticale = nullptr, *SpinEdit_Nb_sat = nullptr, *SpinEdit_HDOP_1 = nullptr,
               *SpinEdit_HDOP_2 = nullptr, *SpinEdit_Day = nullptr, *SpinEdit_month = nullptr,
               *SpinEdit_year = nullptr;
    QComboBox *TComboBox_trame_valide = nullptr, *ComboBox_mode_indicator = nullptr;
    QLabel *Label_day = nullptr, *Label_month = nullptr, *Label_year = nullptr;

    QPlainTextEdit *TxMemo = nullptr, *RXMemo = nullptr;
    QLabel* Label_nb_trames_emises = nullptr;

    QCheckBox *CheckBox_GPGGA = nullptr, *CheckBox_GPRMC = nullptr, *CheckBox_GPVTG = nullptr;
    Champ_spin* SpinEdit_sequence = nullptr;
    QPushButton* Button_update = nullptr;
    QPushButton* Recepteur1 = nullptr;

    QLabel *Label_Lat_courante = nullptr, *Label_Lat_c_T = nullptr, *Label_Long_courante = nullptr,
           *Label_Long_c_T = nullptr, *Label_Altitude_Courante = nullptr, *Label_alt_pieds = nullptr,
           *Label_distance = nullptr;
    Label_cliquable* Label_Heure_Courante = nullptr;

    QButtonGroup* RadioGroup_language = nullptr;
    Barre_etat* StatusBar = nullptr;
    QMenu *menu_Fichier = nullptr, *menu_Options = nullptr, *Aide1 = nullptr;
    QMenu* menu_Affichage = nullptr;
    Vues_fenetre* vues_ = nullptr;
    std::vector<QAction*> actions_options_; // in the order of options_du_menu()
    QAction *Quitter1 = nullptr, *Sorties1 = nullptr, *Aproposde1 = nullptr;
};

// Sets a label's text and lets it size itself to it, growing to the right.
void poser_texte(QLabel* label, const QString& texte);
