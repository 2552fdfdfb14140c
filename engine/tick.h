#pragma once
#include "etat_simulation.h"
#include "horloge.h"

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

enum class Trame { GPGGA, GPVTG, GPRMC };

// What a tick needs from the window: labels, the pane limit, the check boxes and the emission.
class Sortie_tick {
public:
    virtual ~Sortie_tick() = default;
    virtual void afficher(Affichage label, const std::string& texte) = 0;
    // Clears the transmit pane when it holds more than 500 lines.
    virtual void limiter_panneau() = 0;
    // Read at the moment the sentence's turn comes.
    virtual bool trame_cochee(Trame t) = 0;
    // Shows, sends and logs one sentence; an exception ends the tick there.
    virtual void emettre(const std::string& trame_courante) = 0;
};

// One emission tick. Labels are shown as soon as their texts are known, so a failure
// leaves what was already done in place.
void reponse_au_QLN(Etat_simulation& etat, std::string& trame_courante, const Horloge& horloge,
                    Sortie_tick& sortie);
