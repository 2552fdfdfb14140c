#pragma once
// RMC's magnetic variation and VTG's magnetic track, from the options.
#include "champs_trame.h"
#include "etat_simulation.h"
#include "options.h"

#include <string>

// A variation given: RMC carries it ("1.6", "W") and the magnetic track is the true track less an
// east variation (plus a west one), in [0, 360), with the true track's decimals. None given: the
// standard receiver leaves both empty (unknown); otherwise the fields stay as they are.
void appliquer_variation(Champs_trame& c, const Etat_simulation& etat, const Options_sortie& options);

// "1.6" and "W" for -16 tenths of a degree: the value without its sign, then the hemisphere.
std::string texte_variation(int32_t dixiemes_est);
std::string hemisphere_variation(int32_t dixiemes_est);
