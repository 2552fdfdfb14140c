#pragma once
// Dead reckoning over the step Delta_t, with the live parameters of the state.
#include "etat_simulation.h"
#include "options.h"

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

// The whole degrees of the course followed: Route, turned by 180 after a pole passage.
int32_t route_suivie(const Etat_simulation& etat);

// The course the sentences carry ("Route.Route_10"), read as a decimal number of degrees.
long double route_des_trames(const Etat_simulation& etat);

// Moves Lat_courante and Long_courante by Distance_pas along the heading. Flat: one minute of
// latitude or longitude per nautical mile, at Route + Route_10 x 0.1 degrees. Ellipsoid: the rhumb
// line at the course the sentences carry, on WGS84. In both, a latitude that passes a pole comes
// back down on the other side, 180 degrees of longitude away, and the travel turns round
// (Sens_inverse); the longitude stays in [-180, 180).
void avancer_position(Etat_simulation& etat, Reel48 Distance_pas, Mouvement mouvement = Mouvement::plat);
