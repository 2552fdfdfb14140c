#pragma once
// One run of the simulator: the state, the clock, the emission schedule and its timer rules,
// the outputs (the serial port first) and the log. Its face reads the operator's controls
// into plain structs, forwards the handlers' events and shows what the run reports.
#include "calendrier_precis.h"
#include "chronologie_session.h"
#include "etape_port.h"
#include "etat_simulation.h"
#include "horloge.h"
#include "itineraire_session.h"
#include "journal.h"
#include "minuterie.h"
#include "options.h"
#include "rafale_preparee.h"
#include "sortie_session.h"
#include "validation.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CommPortDriver;
class Face_session;
class Groupe_sorties;
class Puits;
class Puits_serie;

class Session {
public:
    // A timer over QTimer when none is given; an empty clock reads the system's, local or UTC
    // as the options say.
    Session(Face_session& face, Horloge horloge, std::unique_ptr<Minuterie> minuterie = {},
            std::string chemin_journal = "mesure.txt");
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Between timed bursts composed ahead, the state of the one composed for the next slot.
    const Etat_simulation& etat() const { return etat_; }
    const std::string& trame_courante() const { return trame_courante_; }
    Minuterie& minuterie() { return *minuterie_; }
    Puits_serie& puits_serie() { return *serie_; }
    CommPortDriver& port_serie();
    const Journal& journal() const { return journal_; }
    const Compteurs_session& compteurs() const { return compteurs_; }
    // Where the receiver truly was for the burst sent last, when it was composed with position
    // noise on; kept until the next burst leaves, so a burst composed ahead does not change it.
    // None for a replayed burst.
    const std::optional<Position_geo>& position_vraie() const { return position_vraie_; }

    // Output options, read at each tick: a change takes effect at the next one; the schedule
    // changes over at once when a rate or the second alignment is turned on or off.
    const Options_sortie& options() const { return options_; }
    void definir_options(const Options_sortie& options);
    // The sentences selected, alone: read when each sentence's turn comes, the schedule untouched.
    void choisir_trames(const Selection_trames& trames) {
        abandonner_preparee();
        options_.trames = trames;
    }
    // The clock read to the millisecond at a rate and on the second-locked schedule; the
    // system's (local time or UTC as the options say, with its date) when none is given.
    void definir_horloge_precise(Horloge_precise horloge) {
        abandonner_preparee();
        horloge_precise_ = std::move(horloge);
    }
    // What that clock will read at an instant (microseconds since 1970), for a burst composed
    // before its slot; without it, a clock given above is read at the slot itself.
    void definir_horloge_a_l_instant(std::function<Instant_horloge(int64_t us)> horloge) {
        abandonner_preparee();
        horloge_a_l_instant_ = std::move(horloge);
    }
    // The timer of that schedule; one over QTimer when none is given.
    void definir_minuterie_precise(std::unique_ptr<Minuterie_precise> minuterie);
    Calendrier_precis& calendrier() { return *calendrier_; }
    // Today's date for the date option; the system's, read with the time, when not given.
    void definir_date(Source_date date) {
        abandonner_preparee();
        date_ = std::move(date);
    }
    // Port and speed for this run in place of RS232.cfg's.
    void definir_surcharge_port(const Surcharge_port& s) { surcharge_port_ = s; }

    // The virtual port, the TCP server and the UDP sender, right after the serial port; all
    // off until their settings are applied.
    Groupe_sorties& sorties() { return *sorties_; }

    // An output after those, which gets every sentence from the next one on.
    Puits& ajouter_puits(std::unique_ptr<Puits> puits);
    const std::vector<std::unique_ptr<Puits>>& autres_puits() const { return autres_; }

    // Start-up, in this order with the face's own steps between; each may throw.
    void remettre_compteur();
    void creer_journal();
    // Timer off, the repetition interval copied, not validated yet.
    void fin_demarrage(int32_t sequence);

    // Re-reads the live parameters.
    Textes_date Lectures_variables(const Parametres_vivants& vivants);

    // Validation, in this order with the face's own steps between; each may throw.
    void debut_validation();
    Textes_validation Valider_position(const Parametres_init& init, const Parametres_vivants& vivants);
    void etape_port(const Interface_etape_port& ui, const QString& chemin_cfg = "RS232.cfg");
    // The timer on, whatever the interval and the port.
    void fin_validation();
    // All four at once, for a face with nothing of its own to do between them.
    Textes_validation valider(const Parametres_init& init, const Parametres_vivants& vivants,
                              const Interface_etape_port& ui, const QString& chemin_cfg = "RS232.cfg");

    // The schedule's entry points. Failures go to the face.
    // A new repetition interval in seconds: the timer, or the second-locked schedule, follows.
    void changer_sequence(int32_t valeur);
    // One burst now, asked by the operator, outside the schedule.
    void tick_manuel();
    // The timer's event: the interval read again from the face, then a timed burst.
    void tick_minuterie();

    // The timeline: from validation on, each time due is handed to `appliquer` before the burst.
    void definir_chronologie(std::vector<int64_t> instants_ms, Chronologie_session::Application appliquer) {
        chronologie_.definir(std::move(instants_ms), std::move(appliquer));
    }
    const Chronologie_session& chronologie() const { return chronologie_; }
    // Before a burst that does not go through the schedule (a replayed epoch): the changes due
    // applied; false at a stop.
    bool avant_rafale_chronologie() { return chronologie_.vide() || chronologie_.avant_rafale(temps_ms()); }
    // Milliseconds until the timeline's next change; nothing when none is left or it has not started.
    std::optional<int64_t> attente_chronologie_ms() const;
    // Milliseconds of a steady clock, which the timeline counts in; the system's when not given.
    void definir_temps(std::function<int64_t()> temps_ms) { temps_ms_ = std::move(temps_ms); }
    int64_t temps_ms() const;

    // One tick (only once validated); its failure as a value.
    std::optional<QString> tick();

    // A burst from another source (a replayed log): each line exactly as it stands to every
    // output, the pane and the log, as a tick's sentences; a failure goes to the face.
    void emettre_lignes(const std::vector<std::string>& lignes);
    // The route followed in place of the dead reckoning (a refusal leaves the run as it was),
    // and the GPX track of the fixes sent.
    std::optional<QString> charger_itineraire(const Options_itineraire& o) {
        return itineraire_.charger(etat_, o);
    }
    void fermer_itineraire() { itineraire_.fermer(etat_, options_.mouvement); }
    const Itineraire_session& itineraire() const { return itineraire_; }
    // The loaded route's points (lat/lon in degrees, alt in metres), for the views; none without.
    const Itineraire* points_itineraire() const {
        return itineraire_.charge() ? itineraire_.charge()->itineraire.get() : nullptr;
    }
    std::optional<QString> enregistrer_gpx(const QString& chemin) { return itineraire_.enregistrer(chemin); }
    void arreter_gpx() { itineraire_.arreter_enregistrement(); }
    // The UTC time of the track's points; the system's when not given.
    void definir_horloge_utc(std::function<QDateTime()> h) { horloge_utc_ = std::move(h); }

private:
    // `sautee`: the serial line's speed rule leaves this burst out.
    void tick_signale(const Instant_horloge* tenu = nullptr, int32_t retard_ms = 0, bool sautee = false);
    std::optional<QString> tick_avec(const Instant_horloge* tenu, int32_t retard_ms, bool sautee = false);
    Instant_horloge lire_horloge_precise();
    // The clock's reading at the slot, known ahead; none when the clock can only be read then.
    std::optional<Instant_horloge> lecture_au_creneau(int64_t creneau_us);
    // Before the slot: its burst composed and kept for the slot.
    void preparer_rafale(int64_t creneau_us);
    // A burst composed ahead and not sent yet is given up, the state back to where it was:
    // first thing wherever the state or what the burst is made of may change.
    void abandonner_preparee();
    bool calendrier_precis() const { return options_.cadence > 0 || options_.aligne_seconde; }
    Calendrier_precis::Reglage reglage_precis() const;
    void appliquer_calendrier();
    void brancher_calendrier();
    // A timed burst at its slot (or after its delay), on the second-locked schedule.
    void rafale_precise();
    // A timed burst: left out on the serial line while it still carries an earlier one (the
    // other outputs get it), otherwise sent and measured against the period.
    void rafale_minutee(const Instant_horloge* tenu, int32_t retard_ms, int32_t periode_ms);
    void controler_debit(int32_t periode_ms);
    // The bursts left out were counted in periods of periode_sautee_: in another period,
    // what is left of the line's busy time.
    void recompter_sauts(int32_t periode_ms);

    Face_session& face_;
    Horloge horloge_;
    bool horloge_systeme_ = false;
    Date_jour date_lue_; // of the last system clock reading
    Source_date date_;
    Options_sortie options_;
    Surcharge_port surcharge_port_;
    Etat_simulation etat_;
    std::string trame_courante_;
    Journal journal_;
    std::unique_ptr<Minuterie> minuterie_;
    std::unique_ptr<Puits_serie> serie_;
    std::vector<std::unique_ptr<Puits>> autres_;
    Groupe_sorties* sorties_ = nullptr; // owned in autres_
    Compteurs_session compteurs_;
    Sortie_session sortie_;
    bool erreur_tick_ouverte_ = false; // a tick's failure is being shown
    std::optional<Position_geo> position_vraie_;

    Chronologie_session chronologie_;
    std::function<int64_t()> temps_ms_;

    Horloge_precise horloge_precise_;
    std::function<Instant_horloge(int64_t)> horloge_a_l_instant_;
    std::unique_ptr<Rafale_preparee> preparee_;
    std::unique_ptr<Calendrier_precis> calendrier_;
    Instant_horloge instant_tenu_; // captured at the slot, for a burst held back
    int64_t a_sauter_ = 0;         // timed bursts the serial line still leaves out, being busy
    int32_t periode_sautee_ = 0;   // the period a_sauter_ counts in
    int32_t periode_avertie_ = 0;  // the period the line-speed warning was given for
    bool debit_suffisant_ = true;

    Itineraire_session itineraire_;
    std::function<QDateTime()> horloge_utc_;
};
