#pragma once
// The start-up values validated at 14:05:09, and ticks in that same second with the options given,
// in the zone `fuseau_s` seconds ahead of UTC (UTC's unless a test sets it).
#include "sortie_marquee.h"
#include "tick.h"
#include "validation.h"

#include <string>

struct Tick_a_14h05 {
    explicit Tick_a_14h05(const Options_sortie& o, const Parametres_vivants& v = {}) : options(o) {
        Valider_position(etat, Parametres_init{}, v, horloge_precise([] { return std::string("14:05:09"); }));
    }
    void tick() {
        reponse_au_QLN(
            etat, trame_courante,
            [] {
                return Instant_horloge{"14:05:09", 0};
            },
            sortie, avec_cases(options, sortie.cochees), {}, [this] { return fuseau_s; });
    }
    Options_sortie options;
    int32_t fuseau_s = 0;
    Etat_simulation etat;
    std::string trame_courante;
    Sortie_marquee sortie;
};
