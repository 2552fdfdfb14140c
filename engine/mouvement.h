#pragma once
// Dead reckoning over the step Delta_t, with the live parameters of the state.
#include "etat_simulation.h"

#include <string>

struct Textes_altitude {
    std::string Label_Altitude_Courante, Label_alt_pieds;
};

// Seconds in a day: a step across midnight adds a day.
inline constexpr int32_t secondes_par_jour = 86400;

// Delta_t from the previous and the new capture; 0 when the clock was set back.
int32_t pas_de_temps(int32_t Heure_precedente_s, int32_t Heure_courante_s);

// Advances Altitude_courante; returns its texts in metres and in feet.
Textes_altitude avancer_altitude(Etat_simulation& etat);

// Advances Distance; returns the step's distance (Distance_pas) and sets the label text.
Reel48 avancer_distance(Etat_simulation& etat, std::string& Label_distance);

// Moves Lat_courante and Long_courante by Distance_pas along the heading.
void avancer_position(Etat_simulation& etat, Reel48 Distance_pas);
