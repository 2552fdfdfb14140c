#pragma once
#include "etat_simulation.h"
#include "horloge.h"
#include "options.h"

#include <string>

// Display labels written by a tick.
enum class Affichage {
    nb_trames_emises,
    Heure_Courante,
    Altitude_Courante,
    alt_pieds,
    distance,
    Lat_c_T,
    Long_c_T,
    Lat_courante,
    Long_courante,
};

// What a tick needs from the window: labels, the pane limit and the emission. The sentences it
// carries are the options' selection.
class Sortie_tick {
public:
    virtual ~Sortie_tick() = default;
    virtual void afficher(Affichage label, const std::string& texte) = 0;
    // Clears the transmit pane when it holds more than 500 lines.
    virtual void limiter_panneau() = 0;
    // Shows, sends and logs one sentence; an exception ends the tick there.
    virtual void emettre(const std::string& trame_courante) = 0;
    // A sentence with a fault injected: `octets` go on the wire unless `envoyee` is false, and the
    // pane and the log get `ligne`, which names the fault. An output that cannot show the marker
    // still sends what the fault lets through.
    virtual void emettre_defaut(const std::string& octets, bool envoyee, const std::string& ligne) {
        (void)ligne;
        if (envoyee) {
            emettre(octets);
        }
    }
};

// One emission tick: GGA, VTG and RMC. Labels are shown as soon as their texts are known, so a
// failure leaves what was already done in place.
void reponse_au_QLN(Etat_simulation& etat, std::string& trame_courante, const Horloge& horloge,
                    Sortie_tick& sortie);

// The same tick with the output options: talker, the sentences selected (each read when its turn
// comes, in the sentence table's order), rate (the clock read to the millisecond), motion, faults,
// checksum. `horloge` gives the time in the base the options ask for;
// `date` is read right after it when the date is today's (the system date of that base when
// empty). `fuseau` gives ZDA's zone when ZDA is on (when empty: UTC's under UTC, else the system's
// local zone). With the options at their defaults it is the tick above.
void reponse_au_QLN(Etat_simulation& etat, std::string& trame_courante, const Horloge_precise& horloge,
                    Sortie_tick& sortie, const Options_sortie& options, const Source_date& date = {},
                    const Source_fuseau& fuseau = {});

// The captures switch between local time and UTC during a run: the last capture moves by
// `ecart_s` seconds into the new base, so the next step measures time, not the time zone.
void changer_base_horaire(Etat_simulation& etat, int32_t ecart_s);
