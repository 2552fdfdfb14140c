#include "session.h"

#include "comm_port_driver.h"
#include "echeancier.h"
#include "erreurs_session.h"
#include "face_session.h"
#include "groupe_sorties.h"
#include "langue_texte.h"
#include "minuterie_precise_qt.h"
#include "minuterie_qt.h"
#include "puits_serie.h"
#include "texte_journal.h"
#include "windows1252.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// The timer's interval never exceeds 59 s, whatever interval the face hands over.
int intervalle_ms(int32_t secondes) {
    return std::clamp<int32_t>(secondes, 0, 59) * 1000;
}

// A negative interval counts as 0: no timed emission, never a negative interval.
int32_t sequence_valide(int32_t valeur) {
    return std::max(0, valeur);
}

} // namespace

Session::Session(Face_session& face, Horloge horloge, std::unique_ptr<Minuterie> minuterie,
                 std::string chemin_journal)
    : face_(face), horloge_(std::move(horloge)), journal_(std::move(chemin_journal)),
      minuterie_(std::move(minuterie)), serie_(std::make_unique<Puits_serie>()),
      sortie_(
          face_, serie_->envoi(), [this] { return vers_windows1252(serie_->nom()); }, autres_, journal_,
          compteurs_) {
    // The outputs are the product: a log that cannot be written is said, never stops them.
    journal_.tolerer_echecs([this](const Etat_journal& e) {
        face_.etat_journal(texte_etat_journal(QString::fromStdString(journal_.chemin()), e), e.en_echec);
    });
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
    minuterie_->sur_echeance([this] { tick_minuterie(); });
    auto sorties = std::make_unique<Groupe_sorties>();
    sorties_ = sorties.get();
    ajouter_puits(std::move(sorties));
    calendrier_ = std::make_unique<Calendrier_precis>(std::make_unique<Minuterie_precise_qt>());
    brancher_calendrier();
}

void Session::brancher_calendrier() {
    calendrier_->sur_preparation([this](int64_t creneau_us) { preparer_rafale(creneau_us); });
    calendrier_->sur_creneau([this](int64_t creneau_us) {
        // Late by more than a period, the clock was set meanwhile (or the machine slept): the
        // burst is made again from the clock's reading.
        const int64_t retard_us = calendrier_->minuterie().maintenant_us() - creneau_us;
        const bool a_l_heure = std::abs(retard_us) <= int64_t{calendrier_->reglage().periode_ms} * 1000;
        if (preparee_ && preparee_->creneau_us() == creneau_us && a_l_heure) {
            instant_tenu_ = preparee_->instant();
            return;
        }
        abandonner_preparee();
        instant_tenu_ = lire_horloge_precise();
    });
    calendrier_->sur_rafale([this] { rafale_precise(); });
}

std::optional<Instant_horloge> Session::lecture_au_creneau(int64_t creneau_us) {
    if (horloge_a_l_instant_)
        return horloge_a_l_instant_(creneau_us);
    if (horloge_precise_)
        return std::nullopt;
    if (!horloge_systeme_)
        return Instant_horloge{horloge_(), 0};
    const Lecture_precise l = lire_instant_a(creneau_us, options_.heure_utc);
    date_lue_ = l.date;
    return l.instant;
}

void Session::preparer_rafale(int64_t creneau_us) {
    abandonner_preparee();
    if (!etat_.Validation_faite || erreur_tick_ouverte_)
        return;
    std::optional<Instant_horloge> instant = lecture_au_creneau(creneau_us);
    if (!instant)
        return;
    auto p = std::make_unique<Rafale_preparee>(creneau_us, *instant, etat_, trame_courante_);
    try {
        const Horloge_precise h = [&instant] { return *instant; };
        reponse_au_QLN(etat_, trame_courante_, h, *p, options_, date_);
    } catch (...) {
        p->echouer(std::current_exception());
    }
    p->relever_sortants(face_.panneau_tx());
    preparee_ = std::move(p);
}

void Session::abandonner_preparee() {
    if (!preparee_)
        return;
    // The repetition is the schedule's, read from the face at the slot, not the composition's.
    const int32_t sequence = etat_.sequence;
    preparee_->restituer(etat_, trame_courante_);
    etat_.sequence = sequence;
    preparee_.reset();
}

void Session::definir_minuterie_precise(std::unique_ptr<Minuterie_precise> minuterie) {
    abandonner_preparee();
    const bool actif = calendrier_->actif();
    calendrier_ = std::make_unique<Calendrier_precis>(std::move(minuterie));
    brancher_calendrier();
    if (actif)
        calendrier_->demarrer(reglage_precis());
}

Instant_horloge Session::lire_horloge_precise() {
    if (horloge_precise_)
        return horloge_precise_();
    if (!horloge_systeme_)
        return Instant_horloge{horloge_(), 0};
    // One reading gives the time and the date of the same instant.
    const Lecture_precise l = lire_instant_systeme(options_.heure_utc);
    date_lue_ = l.date;
    return l.instant;
}

Calendrier_precis::Reglage Session::reglage_precis() const {
    Calendrier_precis::Reglage r;
    if (options_.cadence > 0) {
        r.periode_ms = periode_ms(options_.cadence);
        r.grille_ms = r.periode_ms;
    } else {
        // Locked to the second, every `sequence` seconds.
        r.periode_ms = intervalle_ms(std::max(1, etat_.sequence));
        r.grille_ms = 1000;
    }
    r.retard_ms = std::max(0, options_.defauts.retard_ms);
    return r;
}

// Before validation nothing runs; afterwards the schedule the options ask for takes over from
// the other one, in the state the repetition field gives.
void Session::appliquer_calendrier() {
    if (!etat_.Validation_faite)
        return;
    if (!calendrier_precis()) {
        if (calendrier_->actif()) {
            calendrier_->arreter();
            if (etat_.sequence != 0)
                minuterie_->activer();
        }
        return;
    }
    minuterie_->arreter();
    if (options_.cadence == 0 && etat_.sequence == 0)
        calendrier_->arreter();
    else if (calendrier_->actif())
        calendrier_->regler(reglage_precis());
    else
        calendrier_->demarrer(reglage_precis());
}

Session::~Session() {
    // No timed event once the run starts going away.
    calendrier_->sur_preparation(nullptr);
    calendrier_->sur_creneau(nullptr);
    calendrier_->sur_rafale(nullptr);
    calendrier_->arreter();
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
    abandonner_preparee();
    const bool utc_avant = options_.heure_utc;
    options_ = options;
    // A route paused or resumed during the run: the follower keeps its place.
    if (auto* suivi = dynamic_cast<Suivi_itineraire*>(etat_.source_mouvement.get()))
        suivi->suspendre(options_.itineraire.en_pause);
    // The next step is measured in the new base, not across the time zone.
    if (horloge_systeme_ && etat_.Validation_faite && utc_avant != options_.heure_utc)
        changer_base_horaire(etat_, options_.heure_utc ? ecart_utc_local_s() : -ecart_utc_local_s());
    appliquer_calendrier();
}

void Session::remettre_compteur() {
    abandonner_preparee();
    etat_.nb_trames_emises = 0;
}

void Session::creer_journal() {
    journal_.creer();
}

void Session::fin_demarrage(int32_t sequence) {
    abandonner_preparee();
    minuterie_->arreter();
    etat_.sequence = sequence_valide(sequence);
    etat_.Validation_faite = false;
}

Textes_date Session::Lectures_variables(const Parametres_vivants& vivants) {
    abandonner_preparee();
    return ::Lectures_variables(etat_, vivants);
}

void Session::debut_validation() {
    abandonner_preparee();
    etat_.Validation_faite = true;
}

Textes_validation Session::Valider_position(const Parametres_init& init, const Parametres_vivants& vivants) {
    abandonner_preparee();
    return ::Valider_position(etat_, init, vivants, horloge_);
}

void Session::etape_port(const Interface_etape_port& ui, const QString& chemin_cfg) {
    ::etape_port(serie_->port(), ui, chemin_cfg, surcharge_port_);
}

int64_t Session::temps_ms() const {
    if (temps_ms_)
        return temps_ms_();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::optional<int64_t> Session::attente_chronologie_ms() const {
    const std::optional<size_t> i = chronologie_.prochaine();
    if (!i)
        return std::nullopt;
    return std::max<int64_t>(0, chronologie_.instant(*i) - chronologie_.ecoule_ms(temps_ms()));
}

void Session::fin_validation() {
    // Before the schedule starts: no burst comes earlier than the time it is counted from.
    if (!chronologie_.vide())
        chronologie_.demarrer(temps_ms());
    if (!calendrier_precis()) {
        minuterie_->activer();
        return;
    }
    // On whatever the field holds, as the timer: with 0 the first timed event goes, then none.
    if (options_.cadence == 0 && etat_.sequence == 0) {
        minuterie_->arreter();
        if (!calendrier_->actif())
            calendrier_->demarrer(reglage_precis());
        return;
    }
    appliquer_calendrier();
}

Textes_validation Session::valider(const Parametres_init& init, const Parametres_vivants& vivants,
                                   const Interface_etape_port& ui, const QString& chemin_cfg) {
    debut_validation();
    Textes_validation t = Valider_position(init, vivants);
    etape_port(ui, chemin_cfg);
    fin_validation();
    return t;
}

void Session::changer_sequence(int32_t valeur) {
    abandonner_preparee();
    etat_.sequence = sequence_valide(valeur);
    if (calendrier_precis()) {
        // At a rate the field is not the schedule's; locked to the second, the new value is
        // read at the next timed event, as with the timer.
        if (options_.cadence > 0)
            return;
        if (etat_.sequence == 0)
            calendrier_->arreter();
        else if (etat_.Validation_faite)
            calendrier_->demarrer(calendrier_->actif() ? calendrier_->reglage() : reglage_precis());
        return;
    }
    if (etat_.sequence == 0)
        minuterie_->arreter();
    else if (etat_.Validation_faite)
        minuterie_->activer();
}

void Session::tick_manuel() {
    abandonner_preparee();
    tick_signale();
}

void Session::tick_minuterie() {
    abandonner_preparee();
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
    if (erreur_tick_ouverte_)
        return;
    const int32_t retard = options_.defauts.retard_ms;
    const int32_t periode = intervalle_ms(etat_.sequence);
    if (retard <= 0) {
        rafale_minutee(nullptr, 0, periode);
        return;
    }
    // The delay fault: the clock is read now, the burst leaves later. One still held back is
    // not replaced: this one is left out.
    if (calendrier_->differee()) {
        ++compteurs_.rafales_sautees;
        ++compteurs_.rafales_retenues;
        return;
    }
    instant_tenu_ = Instant_horloge{horloge_(), 0};
    calendrier_->differer(retard, [this, retard, periode] {
        if (etat_.Validation_faite && !erreur_tick_ouverte_)
            rafale_minutee(&instant_tenu_, retard, periode);
    });
}

void Session::rafale_precise() {
    const Calendrier_precis::Reglage r = calendrier_->reglage();
    if (options_.cadence == 0) {
        if (const auto erreur = capturer_erreur([this] {
                etat_.sequence = sequence_valide(face_.valeur_sequence());
                if (etat_.sequence == 0)
                    calendrier_->arreter();
                else
                    calendrier_->regler(reglage_precis());
            }))
            face_.erreur(*erreur);
    }
    if (erreur_tick_ouverte_) {
        abandonner_preparee();
        return;
    }
    rafale_minutee(&instant_tenu_, r.retard_ms, r.periode_ms);
}

void Session::rafale_minutee(const Instant_horloge* tenu, int32_t retard_ms, int32_t periode_ms) {
    recompter_sauts(periode_ms);
    // Left out on the serial line only: the other outputs and the schedule keep their pace.
    const bool sautee = a_sauter_ > 0;
    if (sautee) {
        --a_sauter_;
        ++compteurs_.rafales_sautees;
    }
    tick_signale(tenu, retard_ms, sautee);
    if (!sautee)
        controler_debit(periode_ms);
}

void Session::controler_debit(int32_t periode_ms) {
    const int64_t octets = sortie_.octets_rafale();
    const int32_t baud = serie_->port().comPortSpeed();
    if (!serie_->ouvert() || periode_ms <= 0 || octets == 0 || tient_sur_la_ligne(octets, periode_ms, baud)) {
        if (!debit_suffisant_ && serie_->ouvert() && octets > 0) {
            debit_suffisant_ = true;
            face_.avertir_debit(QString());
            sortie_.marquer("[sortie " + vers_windows1252(serie_->nom()) + " : toutes les rafales]");
        }
        return;
    }
    // The bursts that would start while this one is still on the line are left out: the
    // port's queue never holds more than one.
    const double duree = duree_sur_la_ligne_ms(octets, baud);
    a_sauter_ = static_cast<int64_t>(std::floor(duree / periode_ms));
    periode_sautee_ = periode_ms;
    // Said once for a period; another rate or repetition gets its own figures.
    if (!debit_suffisant_ && periode_ms == periode_avertie_)
        return;
    debit_suffisant_ = false;
    periode_avertie_ = periode_ms;
    sortie_.marquer("[sortie " + vers_windows1252(serie_->nom()) + " : une rafale sur " +
                    std::to_string(a_sauter_ + 1) + ", ligne trop lente]");
    face_.avertir_debit(texte_fr_en("Ligne trop lente : %1 octets par rafale durent %2 ms à %3 bauds, "
                                    "pour une période de %4 ms ; une rafale sur %5 part",
                                    "Line too slow: %1 bytes per burst take %2 ms at %3 baud, "
                                    "for a period of %4 ms; one burst in %5 goes out")
                            .arg(octets)
                            .arg(std::lround(duree))
                            .arg(baud)
                            .arg(periode_ms)
                            .arg(a_sauter_ + 1));
}

void Session::recompter_sauts(int32_t periode_ms) {
    if (a_sauter_ == 0 || periode_ms <= 0 || periode_ms == periode_sautee_)
        return;
    a_sauter_ = a_sauter_ * periode_sautee_ / periode_ms;
    periode_sautee_ = periode_ms;
}

std::optional<QString> Session::tick() {
    abandonner_preparee();
    return tick_avec(nullptr, 0);
}

std::optional<QString> Session::tick_avec(const Instant_horloge* tenu, int32_t retard_ms, bool sautee) {
    if (!etat_.Validation_faite)
        return std::nullopt;
    if (!chronologie_.vide() && !chronologie_.avant_rafale(temps_ms()))
        return std::nullopt;
    ++compteurs_.ticks;
    sortie_.nouvelle_rafale(retard_ms, sautee);
    auto erreur = capturer_erreur([this, tenu] {
        if (preparee_) {
            // Composed before the slot, for the instant `tenu` holds: only the hand-over is left.
            const std::unique_ptr<Rafale_preparee> preparee = std::move(preparee_);
            sortie_.grouper();
            // What the network gets is known: it leaves first, the rest is told after it.
            if (const QByteArray* sortants = preparee->sortants())
                sortie_.devancer(*sortants);
            preparee->rejouer(sortie_);
        } else if (tenu) {
            // Captured at the slot (its date with it, on the system clock).
            const Horloge_precise h = [tenu] { return *tenu; };
            reponse_au_QLN(etat_, trame_courante_, h, sortie_, options_, date_);
        } else if (calendrier_precis()) {
            const Horloge_precise h = [this] { return lire_horloge_precise(); };
            reponse_au_QLN(etat_, trame_courante_, h, sortie_, options_, date_);
        } else {
            // The clock by reference: no copy of it at every tick.
            const Horloge_precise precise = [this] { return Instant_horloge{horloge_(), 0}; };
            reponse_au_QLN(etat_, trame_courante_, precise, sortie_, options_, date_);
        }
    });
    sortie_.fin_rafale();
    position_vraie_.reset();
    if (!erreur && options_.ciel.bruit_m > 0)
        position_vraie_ = ciel_courant(etat_).vraie;
    if (!erreur) {
        const auto a =
            itineraire_.apres_tick(etat_, horloge_utc_ ? horloge_utc_() : QDateTime::currentDateTimeUtc());
        if (a.echec_gpx)
            face_.etat_itineraire(*a.echec_gpx, true);
        if (a.fin)
            face_.etat_itineraire(*a.fin, false);
    }
    face_.tick_termine();
    return erreur;
}

void Session::emettre_lignes(const std::vector<std::string>& lignes) {
    ++compteurs_.ticks;
    sortie_.nouvelle_rafale();
    sortie_.limiter_panneau();
    // The epoch leaves as one burst: each TCP client and the log get it in one write.
    sortie_.grouper();
    const auto erreur = capturer_erreur([this, &lignes] {
        for (const std::string& ligne : lignes) {
            trame_courante_ = ligne;
            sortie_.emettre(ligne);
        }
    });
    sortie_.fin_rafale();
    position_vraie_.reset();
    face_.tick_termine();
    if (erreur && !erreur_tick_ouverte_) {
        erreur_tick_ouverte_ = true;
        face_.erreur(*erreur);
        erreur_tick_ouverte_ = false;
    }
}

void Session::tick_signale(const Instant_horloge* tenu, int32_t retard_ms, bool sautee) {
    const auto erreur = tick_avec(tenu, retard_ms, sautee);
    if (!erreur)
        return;
    const bool avant = erreur_tick_ouverte_;
    erreur_tick_ouverte_ = true;
    face_.erreur(*erreur);
    erreur_tick_ouverte_ = avant;
}
