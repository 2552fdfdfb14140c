#include "simulateur_gps.h"

#include "adaptateurs_qt.h"
#include "barre_etat.h"
#include "champ_spin.h"
#include "comm_port_driver.h"
#include "erreurs.h"
#include "etape_port.h"
#include "label_cliquable.h"
#include "langues.h"
#include "minuterie_qt.h"
#include "mmvinfo.h"
#include "reception.h"
#include "sortie_fenetre.h"
#include "validation.h"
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

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

namespace {

void boite_erreur(QWidget* parent, const QString& texte) {
    QMessageBox boite(QMessageBox::Critical, "Erreur", texte, QMessageBox::Ok, parent);
    boite.exec();
}

int intervalle_ms(int32_t secondes) {
    const int64_t ms = int64_t{secondes} * 1000;
    return static_cast<int>(std::clamp<int64_t>(ms, 0, std::numeric_limits<int>::max()));
}

} // namespace

Tsimu_gps::Tsimu_gps(Horloge horloge, Dependances dependances, QWidget* parent)
    : QMainWindow(parent), horloge_(std::move(horloge)), rapporteur_(std::move(dependances.rapporteur)),
      CommPortDriver_(new CommPortDriver(this)), Timer_trame_(std::move(dependances.minuterie)) {
    setObjectName("simu_gps");
    if (!Timer_trame_)
        Timer_trame_ = std::make_unique<Minuterie_qt>();
    Timer_trame_->arreter();
    Timer_trame_->fixer_intervalle(1000);
    CommPortDriver_->setObjectName("CommPortDriver");

    construire_menu();
    construire_contenu();

    panneau_tx_ = std::make_unique<Panneau_memo>(*TxMemo);
    port_envoi_ = std::make_unique<Port_comm>(*CommPortDriver_);
    sortie_ = std::make_unique<Sortie_fenetre>(
        [this](Affichage label, const QString& texte) { afficher(label, texte); }, *panneau_tx_, *port_envoi_,
        journal_, std::array<const QCheckBox*, 3>{CheckBox_GPGGA, CheckBox_GPVTG, CheckBox_GPRMC});

    relier();
    demarrage();
}

Tsimu_gps::~Tsimu_gps() {
    // No timed event once the window starts going away.
    Timer_trame_->sur_echeance(nullptr);
    Timer_trame_->arreter();
    // The controls go only with the base class, after this part of the window: a field that
    // loses the focus as the shown window closes then must reach no handler.
    for (QObject* enfant : findChildren<QObject*>())
        enfant->disconnect(this);
}

void Tsimu_gps::definir_rapporteur(Rapporteur rapporteur) {
    rapporteur_ = std::move(rapporteur);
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
    Timer_trame_->sur_echeance([this] { Timer_trameTimer(); });
    connect(CommPortDriver_, &CommPortDriver::OnReceiveData, this, &Tsimu_gps::CommPortDriverReceiveData);
    // Only a change of selection: clicking the selected item toggles nothing.
    connect(RadioGroup_language, &QButtonGroup::idToggled, this, [this](int, bool coche) {
        if (coche)
            RadioGroup_languageClick();
    });
    connect(Quitter1, &QAction::triggered, this, &Tsimu_gps::SORTIR);
    connect(Aproposde1, &QAction::triggered, this, &Tsimu_gps::Aproposde1Click);
}

template <class Corps> void Tsimu_gps::proteger(Corps&& corps, bool est_tick) {
    // Our own errors carry the French text the operator reads; what comes from below (the
    // library, the memory) has an English text of its own and gets a French one here.
    try {
        corps();
    } catch (const Erreur_conversion& e) {
        signaler(depuis_windows1252(e.what()), est_tick);
    } catch (const Erreur_es& e) {
        signaler(depuis_windows1252(e.what()), est_tick);
    } catch (const Erreur_debordement& e) {
        signaler(depuis_windows1252(e.what()), est_tick);
    } catch (const std::bad_alloc&) {
        signaler(QString::fromUtf8("Mémoire insuffisante"), est_tick);
    } catch (...) {
        signaler("Erreur inattendue", est_tick);
    }
}

void Tsimu_gps::signaler(const QString& texte, bool est_tick) {
    const bool avant = erreur_tick_affichee_;
    if (est_tick)
        erreur_tick_affichee_ = true;
    if (rapporteur_)
        rapporteur_(texte);
    else
        boite_erreur(this, texte);
    erreur_tick_affichee_ = avant;
}

void Tsimu_gps::demarrage() {
    proteger([this] {
        etat_.nb_trames_emises = 0;
        Button_update->setEnabled(false);
        journal_.creer(); // a failure here skips the rest of the start-up
        SpinEdit_Day->setValue(15);
        SpinEdit_month->setValue(9);
        SpinEdit_year->setValue(4);
        Timer_trame_->arreter();
        etat_.sequence = lire_sequence();
        etat_.Validation_faite = false;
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
    // A negative value typed in the field (it can stay there until the field loses the focus)
    // counts as 0: no timed emission, never a negative interval.
    return std::max(0, SpinEdit_sequence->value());
}

void Tsimu_gps::Lectures_variables() {
    const Textes_date t = ::Lectures_variables(etat_, lire_vivants());
    poser_texte(Label_day, depuis_windows1252(t.Label_day));
    poser_texte(Label_month, depuis_windows1252(t.Label_month));
    poser_texte(Label_year, depuis_windows1252(t.Label_year));
}

void Tsimu_gps::RVS(QObject*) {
    proteger([this] { Lectures_variables(); });
}

void Tsimu_gps::Button_InitClick() {
    proteger([this] {
        etat_.Validation_faite = true;
        Label7->setEnabled(false);
        poser_texte(Label7, QString());
        Button_update->setEnabled(true);

        const Textes_validation t = Valider_position(etat_, lire_init(), lire_vivants(), horloge_);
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
        ui.avertir = [this](const QString& texte) { QMessageBox::warning(this, "Avertissement", texte); };
        ui.label23 = [this](const QString& texte) { poser_texte(Label23, texte); };
        ui.statut = [this](const QString& texte) { StatusBar->definir_texte(texte); };
        ui.bip = [] { QApplication::beep(); };
        ui.focus_tx = [this] { TxMemo->setFocus(); };
        etape_port(*CommPortDriver_, ui);

        Timer_trame_->activer();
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

void Tsimu_gps::tick() {
    if (!etat_.Validation_faite)
        return;
    proteger([this] { reponse_au_QLN(etat_, trame_courante_, horloge_, *sortie_); }, true);
}

void Tsimu_gps::Timer_trameTimer() {
    // Whatever already waits (clicks, keys, received data, menu commands) goes first.
    QCoreApplication::processEvents();
    proteger([this] {
        etat_.sequence = lire_sequence();
        if (etat_.sequence != 0)
            Timer_trame_->fixer_intervalle(intervalle_ms(etat_.sequence));
        else
            Timer_trame_->arreter();
    });
    // While the error box of an earlier tick is open, no new tick: boxes must not pile up.
    if (!erreur_tick_affichee_)
        tick();
}

void Tsimu_gps::SpinEdit_sequenceChange() {
    proteger([this] {
        etat_.sequence = lire_sequence();
        if (etat_.sequence == 0)
            Timer_trame_->arreter();
        else if (etat_.Validation_faite)
            Timer_trame_->activer();
    });
}

void Tsimu_gps::update_Onclick() {
    tick();
}

void Tsimu_gps::RadioGroup_languageClick() {
    proteger([this] {
        appliquer_langue(*this, langue_du_choix(RadioGroup_language->checkedId()));
        if (etat_.Validation_faite) {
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

void Tsimu_gps::SORTIR() {
    QApplication::quit();
}

void Tsimu_gps::Aproposde1Click() {
    proteger([this] {
        if (!info_)
            info_ = new Tinfo(this);
        info_->exec();
    });
}

#include "moc_simulateur_gps.cpp"
