#pragma once
// One burst at `s` seconds of the day, UTC, on `jour`: the sentences it emitted.
#include "sortie_factice.h"
#include "tick.h"

#include <cstdio>
#include <string>
#include <vector>

inline std::vector<std::string> rafale_a_la_seconde(Etat_simulation& etat, std::string& trame,
                                                    Horloge_fixe& h, Sortie_factice& sortie,
                                                    const Options_sortie& options, int32_t s,
                                                    Date_jour jour = {22, 12, 2026}) {
    char texte[16];
    std::snprintf(texte, sizeof texte, "%02d:%02d:%02d", s / 3600 % 24, s / 60 % 60, s % 60);
    h.texte = texte;
    sortie.emises.clear();
    reponse_au_QLN(
        etat, trame, horloge_precise(h.horloge()), sortie, options, [jour] { return jour; },
        [] { return 0; });
    return sortie.emises;
}

// What a burst is composed from, and the burst at `s` seconds of the day on `aujourdhui`.
struct Seance_rafale {
    Etat_simulation etat;
    Horloge_fixe h;
    Sortie_factice sortie;
    std::string trame;
    Options_sortie options;
    Date_jour aujourdhui{22, 12, 2026};

    std::vector<std::string> rafale(int32_t s) {
        return rafale_a_la_seconde(etat, trame, h, sortie, options, s, aujourdhui);
    }
};
