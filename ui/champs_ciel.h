#pragma once
// The satellite-count and HDOP fields while the sky comes from orbits: read-only, showing what
// the latest burst computed; the operator's own again with the fixed sky.
#include "ciel_calcule.h"
#include "options.h"

class Champ_spin;

class Champs_ciel {
public:
    Champs_ciel(Champ_spin& nb_sat, Champ_spin& hdop_1, Champ_spin& hdop_2);
    void suivre(const Options_sortie& options, const Ciel_calcule& ciel);

private:
    Champ_spin& nb_sat_;
    Champ_spin& hdop_1_;
    Champ_spin& hdop_2_;
    int32_t max_nb_sat_;
    bool calcules_ = false;
};
