#pragma once
// The motion of the state over its step: the time step, the source the state holds, and the
// texts the motion shows.
#include "estime.h"
#include "etat_simulation.h"
#include "options.h"

#include <string>

struct Textes_mouvement {
    std::string Label_Altitude_Courante, Label_alt_pieds; // metres, feet
    std::string Label_distance;
};

// Seconds in a day: a step across midnight adds a day.
inline constexpr int32_t secondes_par_jour = 86400;

// Delta_t from the previous and the new capture; 0 when the clock was set back.
int32_t pas_de_temps(int32_t Heure_precedente_s, int32_t Heure_courante_s);

// The source that moves the state. A source of its own is kept whatever the model; otherwise the
// dead reckoning of `modele`, which takes over the pole passages of the one before.
Source_mouvement& source_du_mouvement(Etat_simulation& etat, Mouvement modele);

// At validation: the source starts again from the initial fix (the dead reckoning when none was
// chosen), with what the operator asks.
void demarrer_mouvement(Etat_simulation& etat);

// One step over Delta_t (over Delta_t_ms when `au_milliseconde`), from what the state asks to
// what the motion did.
Textes_mouvement avancer_mouvement(Etat_simulation& etat, Mouvement modele = Mouvement::plat,
                                   bool au_milliseconde = false);

// The dead reckoning of `modele` moves the state's position by Distance_pas along the heading.
void avancer_position(Etat_simulation& etat, Reel48 Distance_pas, Mouvement mouvement = Mouvement::plat);

// The state's dead reckoning travels turned round: a pole was passed an odd number of times.
bool sens_inverse(const Etat_simulation& etat);
