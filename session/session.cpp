#include "session.h"

#include "erreurs_session.h"
#include "face_session.h"
#include "groupe_sorties.h"
#include "minuterie_qt.h"
#include "puits_serie.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace {

// A value typed for a moment beyond the field's maximum must not hold the timer for days.
int intervalle_ms(int32_t secondes) {
    return std::clamp<int32_t>(secondes, 0, 59) * 1000;
}

// A negative value typed in the field (it can stay there until the field loses the focus)
// counts as 0: no timed emission, never a negative interval.
int32_t sequence_valide(int32_t valeur) {
    return std::max(0, valeur);
}

} // namespace

Session::Session(Face_session& face, Horloge horloge, std::unique_ptr<Minuterie> minuterie,
                 std::string chemin_journal)
    : face_(face), horloge_(std::move(horloge)), journal_(std::move(chemin_journal)),
      minuterie_(std::move(minuterie)), serie_(std::make_unique<Puits_serie>()),
      sortie_(face_, serie_->envoi(), autres_, journal_, compteurs_) {
    if (!horloge_) {
        // One reading gives the time and the date of the same instant.
        horloge_systeme_ = true;
        horloge_ = [this] {
            const Lecture_horloge l = lire_horloge_systeme(options_.heure_utc);
            date_lue_ = l.date;
            return l.heure;
        };
        date_ = [this] { return date_lue_; };
    }
    if (!minuterie_)
        minuterie_ = std::make_unique<Minuterie_qt>();
    minuterie_->arreter();
    minuterie_->fixer_intervalle(1000);
    minuterie_->sur_echeance([this] { Timer_trameTimer(); });
    auto sorties = std::make_unique<Groupe_sorties>();
    sorties_ = sorties.get();
    ajouter_puits(std::move(sorties));
}

Session::~Session() {
    // No timed event once the run starts going away.
    minuterie_->sur_echeance(nullptr);
    minuterie_->arreter();
}

CommPortDriver& Session::port_serie() {
    return serie_->port();
}

Puits& Session::ajouter_puits(std::unique_ptr<Puits> puits) {
    autres_.push_back(std::move(puits));
    return *autres_.back();
}

void Session::definir_options(const Options_sortie& options) {
    const bool utc_avant = options_.heure_utc;
    options_ = options;
    // The next step is measured in the new base, not across the time zone.
    if (horloge_systeme_ && etat_.Validation_faite && utc_avant != options_.heure_utc)
        changer_base_horaire(etat_, options_.heure_utc ? ecart_utc_local_s() : -ecart_utc_local_s());
}

void Session::remettre_compteur() {
    etat_.nb_trames_emises = 0;
}

void Session::creer_journal() {
    journal_.creer();
}

void Session::fin_demarrage(int32_t sequence) {
    minuterie_->arreter();
    etat_.sequence = sequence_valide(sequence);
    etat_.Validation_faite = false;
}

Textes_date Session::Lectures_variables(const Parametres_vivants& vivants) {
    return ::Lectures_variables(etat_, vivants);
}

void Session::debut_validation() {
    etat_.Validation_faite = true;
}

Textes_validation Session::Valider_position(const Parametres_init& init, const Parametres_vivants& vivants) {
    return ::Valider_position(etat_, init, vivants, horloge_);
}

void Session::etape_port(const Interface_etape_port& ui, const QString& chemin_cfg) {
    ::etape_port(serie_->port(), ui, chemin_cfg, surcharge_port_);
}

void Session::fin_validation() {
    minuterie_->activer();
}

Textes_validation Session::valider(const Parametres_init& init, const Parametres_vivants& vivants,
                                   const Interface_etape_port& ui, const QString& chemin_cfg) {
    debut_validation();
    Textes_validation t = Valider_position(init, vivants);
    etape_port(ui, chemin_cfg);
    fin_validation();
    return t;
}

void Session::SpinEdit_sequenceChange(int32_t valeur) {
    etat_.sequence = sequence_valide(valeur);
    if (etat_.sequence == 0)
        minuterie_->arreter();
    else if (etat_.Validation_faite)
        minuterie_->activer();
}

void Session::update_Onclick() {
    tick_signale();
}

void Session::Timer_trameTimer() {
    // Whatever already waits (clicks, keys, received data, menu commands) goes first.
    QCoreApplication::processEvents();
    if (const auto erreur = capturer_erreur([this] {
            etat_.sequence = sequence_valide(face_.valeur_sequence());
            if (etat_.sequence != 0)
                minuterie_->fixer_intervalle(intervalle_ms(etat_.sequence));
            else
                minuterie_->arreter();
        }))
        face_.erreur(*erreur);
    // While the failure of an earlier tick is shown, no new tick: reports must not pile up.
    if (!erreur_tick_ouverte_)
        tick_signale();
}

std::optional<QString> Session::tick() {
    if (!etat_.Validation_faite)
        return std::nullopt;
    ++compteurs_.ticks;
    auto erreur = capturer_erreur([this] {
        // The clock by reference: no copy of it at every tick.
        const Horloge_precise precise = [this] { return Instant_horloge{horloge_(), 0}; };
        reponse_au_QLN(etat_, trame_courante_, precise, sortie_, options_, date_);
    });
    face_.tick_termine();
    return erreur;
}

void Session::tick_signale() {
    const auto erreur = tick();
    if (!erreur)
        return;
    const bool avant = erreur_tick_ouverte_;
    erreur_tick_ouverte_ = true;
    face_.erreur(*erreur);
    erreur_tick_ouverte_ = avant;
}
