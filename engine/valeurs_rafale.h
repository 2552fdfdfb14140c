#pragma once
// The values of one burst as the templates of the operator's sentences read them, and those
// sentences composed.
#include "ciel_calcule.h"
#include "etat_simulation.h"
#include "gabarit.h"
#include "trames.h"

#include <string>

// From the burst's fields (after the faults: no fix, no position) and the state's motion;
// `rafale` is the burst number.
Valeurs_rafale valeurs_rafale(const Etat_simulation& etat, const Champs_tick& champs, int32_t rafale);
// The same where the position sent is `emise` (the true one with the error added): the decimal
// degrees and the altitude are those of the fields.
Valeurs_rafale valeurs_rafale(const Etat_simulation& etat, const Champs_tick& champs, int32_t rafale,
                              const Position_geo& emise);

// The opening character, the template filled in, '*' and the checksum; no CR LF.
std::string composer_gabarit(const Gabarit& g, const Valeurs_rafale& valeurs, Somme_controle somme);
