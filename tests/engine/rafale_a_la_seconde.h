#pragma once
// One burst at `s` seconds of the day, UTC, on 22 December 2026: the sentences it emitted.
#include "sortie_factice.h"
#include "tick.h"

#include <cstdio>
#include <string>
#include <vector>

inline std::vector<std::string> rafale_a_la_seconde(Etat_simulation& etat, std::string& trame,
                                                    Horloge_fixe& h, Sortie_factice& sortie,
                                                    const Options_sortie& options, int32_t s) {
    char texte[16];
    std::snprintf(texte, sizeof texte, "%02d:%02d:%02d", s / 3600 % 24, s / 60 % 60, s % 60);
    h.texte = texte;
    sortie.emises.clear();
    reponse_au_QLN(
        etat, trame, horloge_precise(h.horloge()), sortie, options,
        [] {
            return Date_jour{22, 12, 2026};
        },
        [] { return 0; });
    return sortie.emises;
}
