#pragma once
// The time step to the millisecond, for the rates above one fix a second.
#include "etat_simulation.h"

#include <string>

inline constexpr int32_t millisecondes_par_jour = 86400 * 1000;

// Milliseconds of the day of a capture; milliseconds outside 0..999 are brought into it.
int32_t millisecondes_du_jour(int32_t secondes_du_jour, int32_t millisecondes);

// Step between two captures, with the whole-second step's rules: a fall of more than half a day
// crosses midnight, any other fall is a clock set back and moves nothing.
int32_t pas_de_temps_ms(int32_t precedent_ms, int32_t courant_ms);

// After the split of a capture (Heure_courante_s is set): the current capture to the millisecond
// becomes the previous one, and Delta_t_ms is recomputed.
void noter_capture_ms(Etat_simulation& etat, int32_t millisecondes);

// hhmmss.cc from the latest capture, with the hundredths of its second (truncated, so the field
// never names an instant after the capture).
std::string champ_heure_centiemes(const Etat_simulation& etat);
