#pragma once
// The presets on the engine's parameter records, for a run without the window.
#include "etat_simulation.h"
#include "reglages.h"

#include <string>

// Writes the presets that are set into `init` and `vivants`; the others stay as they are.
void appliquer_prereglages(const Prereglages& p, Parametres_init& init, Parametres_vivants& vivants);

// The mode list's text for a mode letter (A, D, E or N).
std::string texte_mode_indicateur(char lettre);
