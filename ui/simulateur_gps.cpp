#include "simulateur_gps.h"

#include "barre_etat.h"
#include "champ_spin.h"
#include "champs_ciel.h"
#include "comm_port_driver.h"
#include "commande_rejeu.h"
#include "controle_itineraire.h"
#include "dialogue_recepteur.h"
#include "dialogue_sorties.h"
#include "erreurs_session.h"
#include "etape_port.h"
#include "face_fenetre.h"
#include "groupe_sorties.h"
#include "label_cliquable.h"
#include "langues.h"
#include "libelle_chemin.h"
#include "mmvinfo.h"
#include "puits_serie.h"
#include "reception.h"
#include "resume_sorties.h"
#include "scenario_fenetre.h"
#include "table_options.h"
#include "validation.h"
#include "vues_fenetre.h"
#include "windows1252.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

void boite_erreur(QWidget* parent, const QString& texte) {
    QMessageBox boite(QMessageBox::Critical, texte_fr_en("Erreur", "Error"), texte, QMessageBox::Ok, parent);
    boite.exec();
}

} // namespace

Tsimu_gps::Tsimu_gps(Horloge horloge, Dependances dependances, QWidget* parent)
    : QMainWindow(parent), rapporteur_(std::move(dependances.rapporteur)) {
    setObjectName("simu_gps");
    construire_menu();
    construire_contenu();
    // The texts this window adds speak the language of its buttons, French at start.
    choisir_langue_des_textes(langue());

    face_ = std::make_unique<Face_fenetre>(
        [this](Affichage label, const QString& texte) { afficher(label, texte); },
        [this](const QString& texte) { signaler(texte); }, *TxMemo, *SpinEdit_sequence);
    face_->sur_statut(
        [this](const QString& texte, bool en_defaut) { StatusBar->definir_texte(texte, en_defaut); });
    face_->sur_debit([this](const QString& texte) { StatusBar->definir_debit(texte); });
    face_->sur_journal(
        [this](const QString& texte, bool en_echec) { StatusBar->definir_journal(texte, en_echec); });
    champs_ciel_ = std::make_unique<Champs_ciel>(*SpinEdit_Nb_sat, *SpinEdit_HDOP_1, *SpinEdit_HDOP_2);
    face_->sur_tick([this] { champs_ciel_->suivre(session_->options(), ciel_courant(session_->etat())); });
    vues_ = new Vues_fenetre(*this, *menu_Affichage);
    face_->sur_rafale([this](const std::vector<std::string>& lignes) {
        vues_->rafale(lignes, session_->position_vraie());
    });
    session_ =
        std::make_unique<Session>(*face_, std::move(horloge), std::move(dependances.minuterie),
                                  dependances.chemin_journal.empty() ? std::string("mesure.txt")
                                                                     : std::move(dependances.chemin_journal));
    if (dependances.date)
        session_->definir_date(std::move(dependances.date));
    resume_sorties_ = new QTimer(this);
    resume_sorties_->setSingleShot(true);
    resume_sorties_->setInterval(100);

    Commande_rejeu::Liens liens;
    liens.lecture_seule = [this](bool oui) { lecture_seule(oui); };
    liens.preparer = [this] {
        if (!session_->etat().Validation_faite)
            valider_sans_attendre();
    };
    liens.signaler = [this](const QString& texte) { signaler(texte); };
    liens.bilan = [this](const QString& texte) { StatusBar->definir_note(texte); };
    rejeu_ = new Commande_rejeu(*this, *session_, *menu_Fichier, Quitter1, std::move(liens));

    relier();
    construire_itineraire();
    scenario_ = new Scenario_fenetre(*this, menu_Fichier, Quitter1);
    demarrage();
}

Tsimu_gps::~Tsimu_gps() {
    // No timed event once the window starts going away.
    delete rejeu_;
    rejeu_ = nullptr;
    session_->minuterie().sur_echeance(nullptr);
    session_->minuterie().arreter();
    // The controls go only with the base class, after this part of the window: a field that
    // loses the focus as the shown window closes then must reach no handler.
    for (QObject* enfant : findChildren<QObject*>())
        enfant->disconnect(this);
}

void Tsimu_gps::lecture_seule(bool oui) {
    for (QWidget* w : centralWidget()->findChildren<QWidget*>())
        if (qobject_cast<Champ_spin*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w))
            w->setEnabled(!oui);
    for (QWidget* w : std::initializer_list<QWidget*>{Button1_Init, Recepteur1, Label_Heure_Courante})
        w->setEnabled(!oui);
    Button_update->setEnabled(!oui && session_->etat().Validation_faite);
    // The outputs stay at hand: a listener may be attached during a replay.
    for (QAction* a : actions_options_)
        a->setEnabled(!oui);
}

void Tsimu_gps::definir_rapporteur(Rapporteur rapporteur) {
    rapporteur_ = std::move(rapporteur);
}

void Tsimu_gps::definir_options(const Options_sortie& options) {
    session_->definir_options(options);
    champs_ciel_->suivre(options, ciel_courant(session_->etat()));
    if (dialogue_recepteur_)
        dialogue_recepteur_->definir_options(options);
    for (size_t i = 0; i < actions_options_.size(); ++i) {
        const Option& c = *options_du_menu()[i];
        actions_options_[i]->setChecked(c.texte(options) == c.valeur_cochee());
    }
    for (const auto& [boite, choisie] : cases_trames()) {
        const QSignalBlocker bloque(boite);
        boite->setChecked(options.trames.*choisie);
    }
    suivre_itineraire_des_options(options);
}

std::array<std::pair<QCheckBox*, bool Selection_trames::*>, 3> Tsimu_gps::cases_trames() const {
    return {{{CheckBox_GPGGA, &Selection_trames::GGA},
             {CheckBox_GPVTG, &Selection_trames::VTG},
             {CheckBox_GPRMC, &Selection_trames::RMC}}};
}

void Tsimu_gps::option_cochee(size_t rang, bool coche) {
    proteger([&] {
        const Option& c = *options_du_menu()[rang];
        const Options_sortie avant = session_->options();
        Options_sortie o = avant;
        poser_option(c, o, coche ? c.valeur_cochee() : c.valeur_decochee());
        // The standard receiver moves other options too: their items follow, and each option
        // the change moved is kept.
        definir_options(o);
        if (option_changee_) {
            for (const Option* autre : options_du_menu()) {
                if (autre == &c || autre->texte(o) != autre->texte(avant))
                    option_changee_(autre->nom);
            }
        }
    });
}

void Tsimu_gps::noter(const QString& note) {
    StatusBar->definir_note(note);
}

QString Tsimu_gps::note() const {
    return StatusBar->note();
}

void Tsimu_gps::valider_sans_attendre() {
    avertir_sans_attendre_ = true;
    Button_InitClick();
    avertir_sans_attendre_ = false;
}

void Tsimu_gps::relier() {
    connect(Button1_Init, &QPushButton::clicked, this, &Tsimu_gps::Button_InitClick);
    connect(Label_Heure_Courante, &Label_cliquable::clic, this, &Tsimu_gps::Button_InitClick);
    for (Champ_spin* s :
         {SpinEdit_route, SpinEdit_Route_10, SpinEdit_V_Horizontale, SpinEdit_V_Verticale, SpinEdit_Nb_sat}) {
        connect(s, &Champ_spin::changement, this, [this, s] { RVS(s); });
    }
    connect(TComboBox_trame_valide, &QComboBox::editTextChanged, this,
            [this] { RVS(TComboBox_trame_valide); });
    for (Champ_spin* s : {SpinEdit_HDOP_1, SpinEdit_HDOP_2}) {
        connect(s, &Champ_spin::changement, this, [this, s] { RVS(s); });
    }
    connect(ComboBox_mode_indicator, &QComboBox::editTextChanged, this,
            [this] { RVS(ComboBox_mode_indicator); });
    for (Champ_spin* s : {SpinEdit_Day, SpinEdit_month, SpinEdit_year}) {
        connect(s, &Champ_spin::changement, this, [this, s] { RVS(s); });
    }
    connect(SpinEdit_sequence, &Champ_spin::changement, this, &Tsimu_gps::SpinEdit_sequenceChange);
    connect(Button_update, &QPushButton::clicked, this, &Tsimu_gps::update_Onclick);
    connect(&session_->puits_serie(), &Puits::recu, this, &Tsimu_gps::CommPortDriverReceiveData);
    // What listeners send back on the other outputs goes to the same pane, the same way.
    connect(&session_->sorties(), &Puits::recu, this, &Tsimu_gps::CommPortDriverReceiveData);
    // Outside the emission: a change seen during a tick is drawn after it.
    connect(&session_->sorties(), &Puits::etat_change, this, [this] {
        if (!resume_sorties_->isActive())
            resume_sorties_->start();
    });
    connect(resume_sorties_, &QTimer::timeout, this, &Tsimu_gps::resumer_sorties);
    // Only a change of selection: clicking the selected item toggles nothing.
    connect(RadioGroup_language, &QButtonGroup::idToggled, this, [this](int, bool coche) {
        if (coche)
            RadioGroup_languageClick();
    });
    connect(Quitter1, &QAction::triggered, this, &Tsimu_gps::SORTIR);
    connect(Sorties1, &QAction::triggered, this, &Tsimu_gps::Sorties1Click);
    connect(Recepteur1, &QPushButton::clicked, this, &Tsimu_gps::Recepteur1Click);
    connect(Aproposde1, &QAction::triggered, this, &Tsimu_gps::Aproposde1Click);
    for (size_t i = 0; i < actions_options_.size(); ++i)
        connect(actions_options_[i], &QAction::triggered, this,
                [this, i](bool coche) { option_cochee(i, coche); });
    // A sentence's box writes its flag of the selection, read when the sentence's turn comes.
    for (const auto& [boite, drapeau] : cases_trames()) {
        // A copy: clang 14 cannot capture a structured binding.
        bool Selection_trames::*choisie = drapeau;
        connect(boite, &QCheckBox::toggled, this, [this, choisie](bool coche) {
            Selection_trames trames = session_->options().trames;
            trames.*choisie = coche;
            session_->choisir_trames(trames);
        });
    }
}

template <class Corps> void Tsimu_gps::proteger(Corps&& corps) {
    if (const auto erreur = capturer_erreur(std::forward<Corps>(corps)))
        signaler(*erreur);
}

void Tsimu_gps::signaler(const QString& texte) {
    if (rapporteur_)
        rapporteur_(texte);
    else
        boite_erreur(this, texte);
}

void Tsimu_gps::demarrage() {
    proteger([this] {
        session_->remettre_compteur();
        Button_update->setEnabled(false);
        session_->creer_journal(); // a failure here skips the rest of the start-up
        SpinEdit_Day->setValue(15);
        SpinEdit_month->setValue(9);
        SpinEdit_year->setValue(4);
        session_->fin_demarrage(lire_sequence());
    });
}

Parametres_init Tsimu_gps::lire_init() const {
    Parametres_init p;
    p.texte_latitude_signe = vers_windows1252(TComboBox_Latitude_signe->currentText());
    p.Lat_degres = SpinEdit_Lat_degres->value();
    p.Lat_minutes = SpinEdit_Lat_minutes->value();
    p.Lat_secondes = SpinEdit_Lat_secondes->value();
    p.Lat_S100 = SpinEdit_LAT_S100->value();
    p.texte_longitude_signe = vers_windows1252(TComboBox_Longitude_signe->currentText());
    p.Long_degres = SpinEdit_long_degres->value();
    p.Long_minutes = SpinEdit_long_minutes->value();
    p.Long_secondes = SpinEdit_Long_secondes->value();
    p.Long_S100 = SpinEdit_long_s100->value();
    p.Altitude_init = SpinEdit_Altitude->value();
    return p;
}

Parametres_vivants Tsimu_gps::lire_vivants() const {
    Parametres_vivants p;
    p.V_Horizontale = SpinEdit_V_Horizontale->value();
    p.V_Verticale = SpinEdit_V_Verticale->value();
    p.Route = SpinEdit_route->value();
    p.Route_10 = SpinEdit_Route_10->value();
    p.Nb_sat = SpinEdit_Nb_sat->value();
    p.texte_trame_valide = vers_windows1252(TComboBox_trame_valide->currentText());
    p.HDOP_1 = SpinEdit_HDOP_1->value();
    p.HDOP_2 = SpinEdit_HDOP_2->value();
    p.texte_mode_indicator = vers_windows1252(ComboBox_mode_indicator->currentText());
    p.Day = SpinEdit_Day->value();
    p.Month = SpinEdit_month->value();
    p.Year = SpinEdit_year->value();
    return p;
}

int32_t Tsimu_gps::lire_sequence() const {
    return SpinEdit_sequence->value();
}

void Tsimu_gps::Lectures_variables() {
    const Textes_date t = session_->Lectures_variables(lire_vivants());
    poser_texte(Label_day, depuis_windows1252(t.Label_day));
    poser_texte(Label_month, depuis_windows1252(t.Label_month));
    poser_texte(Label_year, depuis_windows1252(t.Label_year));
}

void Tsimu_gps::RVS(QObject*) {
    proteger([this] { Lectures_variables(); });
}

void Tsimu_gps::Button_InitClick() {
    proteger([this] {
        session_->debut_validation();
        Label7->setEnabled(false);
        poser_texte(Label7, QString());
        Button_update->setEnabled(true);

        const Textes_validation t = session_->Valider_position(lire_init(), lire_vivants());
        poser_texte(Label_Heure_a_init, depuis_windows1252(t.Label_Heure_a_init));
        poser_texte(Label_Heure_Courante, depuis_windows1252(t.Label_Heure_Courante));
        poser_texte(Label_Lat_dec, depuis_windows1252(t.Label_Lat_dec));
        poser_texte(Label_Long_dec, depuis_windows1252(t.Label_Long_dec));
        poser_texte(Label_Altitude_Courante, depuis_windows1252(t.Label_Altitude_Courante));
        poser_texte(Label_day, depuis_windows1252(t.date.Label_day));
        poser_texte(Label_month, depuis_windows1252(t.date.Label_month));
        poser_texte(Label_year, depuis_windows1252(t.date.Label_year));
        poser_texte(Label_Lat_courante, depuis_windows1252(t.Label_Lat_courante));
        poser_texte(Label_Long_courante, depuis_windows1252(t.Label_Long_courante));

        Interface_etape_port ui;
        ui.avertir = [this](const QString& texte) {
            if (!avertir_sans_attendre_) {
                QMessageBox::warning(this, texte_fr_en("Avertissement", "Warning"), texte);
                return;
            }
            auto* boite = new QMessageBox(QMessageBox::Warning, texte_fr_en("Avertissement", "Warning"),
                                          texte, QMessageBox::Ok, this);
            boite->setAttribute(Qt::WA_DeleteOnClose);
            boite->open();
        };
        ui.label23 = [this](const QString& texte) { poser_texte(Label23, texte); };
        // Set once the port step has connected: the text, whether the port works, its device.
        ui.statut = [this](const QString& texte) {
            StatusBar->definir_texte(texte, !session_->port_serie().connected());
            const QString peripherique = session_->port_serie().peripherique();
            Label23->setToolTip(peripherique);
            StatusBar->setToolTip(peripherique);
        };
        ui.bip = [] { QApplication::beep(); };
        ui.focus_tx = [this] { TxMemo->setFocus(); };
        session_->etape_port(ui);

        session_->fin_validation();
    });
}

void Tsimu_gps::afficher(Affichage label, const QString& texte) {
    QLabel* cible = nullptr;
    switch (label) {
    case Affichage::nb_trames_emises:
        cible = Label_nb_trames_emises;
        break;
    case Affichage::Heure_Courante:
        cible = Label_Heure_Courante;
        break;
    case Affichage::Altitude_Courante:
        cible = Label_Altitude_Courante;
        break;
    case Affichage::alt_pieds:
        cible = Label_alt_pieds;
        break;
    case Affichage::distance:
        cible = Label_distance;
        break;
    case Affichage::Lat_c_T:
        cible = Label_Lat_c_T;
        break;
    case Affichage::Long_c_T:
        cible = Label_Long_c_T;
        break;
    case Affichage::Lat_courante:
        cible = Label_Lat_courante;
        break;
    case Affichage::Long_courante:
        cible = Label_Long_courante;
        break;
    }
    if (cible)
        poser_texte(cible, texte);
}

void Tsimu_gps::Timer_trameTimer() {
    session_->tick_minuterie();
}

void Tsimu_gps::SpinEdit_sequenceChange() {
    proteger([this] { session_->changer_sequence(lire_sequence()); });
}

void Tsimu_gps::update_Onclick() {
    session_->tick_manuel();
}

void Tsimu_gps::RadioGroup_languageClick() {
    proteger([this] {
        choisir_langue_des_textes(langue());
        appliquer_langue(*this, langue());
        vues_->appliquer_langue(langue());
        // The folder's caption, here and in the about box, follows; the port texts do not.
        for (Libelle_chemin* dossier : findChildren<Libelle_chemin*>())
            dossier->relire_legende();
        if (dialogue_sorties_)
            dialogue_sorties_->changer_langue(langue());
        if (dialogue_recepteur_)
            dialogue_recepteur_->changer_langue(langue());
        scenario_->changer_langue(langue());
        rejeu_->changer_langue(langue());
        itineraire_->changer_langue();
        resumer_sorties();
        if (session_->etat().Validation_faite) {
            Label7->setEnabled(false);
            poser_texte(Label7, QString());
        }
    });
}

void Tsimu_gps::CommPortDriverReceiveData(const QByteArray& donnees) {
    proteger([&] {
        ::CommPortDriverReceiveData(*RXMemo, donnees.constData(), static_cast<int32_t>(donnees.size()));
    });
}

Langue Tsimu_gps::langue() const {
    return langue_du_choix(RadioGroup_language->checkedId());
}

Groupe_sorties& Tsimu_gps::sorties() {
    return session_->sorties();
}

void Tsimu_gps::definir_sorties(const Reglages_sorties& r) {
    session_->sorties().appliquer(r);
    if (dialogue_sorties_)
        dialogue_sorties_->definir_reglages(r);
    resumer_sorties();
}

void Tsimu_gps::resumer_sorties() {
    // A failed output shows its reason: the dialog has the rest.
    QString texte = resume_sorties(session_->sorties(), langue());
    const QString erreur = session_->sorties().derniere_erreur();
    if (!texte.isEmpty() && !erreur.isEmpty())
        texte += QStringLiteral(" - ") + erreur;
    StatusBar->definir_sorties(texte);
}

void Tsimu_gps::Sorties1Click() {
    proteger([this] {
        if (!dialogue_sorties_) {
            dialogue_sorties_ = new Dialogue_sorties(this);
            dialogue_sorties_->changer_langue(langue());
            dialogue_sorties_->suivre(&session_->sorties());
            connect(dialogue_sorties_, &Dialogue_sorties::reglages_choisis, this,
                    [this](const Reglages_sorties& r) {
                        proteger([&] {
                            definir_sorties(r);
                            if (sorties_choisies_)
                                sorties_choisies_(r);
                        });
                    });
        }
        dialogue_sorties_->definir_reglages(session_->sorties().reglages());
        dialogue_sorties_->show();
        dialogue_sorties_->raise();
        dialogue_sorties_->activateWindow();
    });
}

void Tsimu_gps::SORTIR() {
    QApplication::quit();
}

void Tsimu_gps::Recepteur1Click() {
    proteger([this] {
        if (!dialogue_recepteur_) {
            dialogue_recepteur_ = new Dialogue_recepteur(this);
            dialogue_recepteur_->changer_langue(langue());
            connect(dialogue_recepteur_, &Dialogue_recepteur::option_changee, this,
                    [this](const QString& nom) {
                        proteger([&] {
                            session_->definir_options(dialogue_recepteur_->lire(session_->options()));
                            if (option_changee_)
                                option_changee_(nom);
                        });
                    });
        }
        dialogue_recepteur_->definir_options(session_->options());
        dialogue_recepteur_->show();
        dialogue_recepteur_->raise();
        dialogue_recepteur_->activateWindow();
    });
}

void Tsimu_gps::Aproposde1Click() {
    proteger([this] {
        if (!info_)
            info_ = new Tinfo(this);
        info_->exec();
    });
}

#include "moc_simulateur_gps.cpp"
