#pragma once
// The lines of one burst, as sent, into the map and the sky.
#include "modele_carte.h"
#include "modele_ciel.h"

#include <string>
#include <vector>

inline void donner_rafale(Modele_carte& carte, Modele_ciel& ciel, const std::vector<std::string>& lignes) {
    Rafale_lue r = lire_rafale(lignes);
    if (r.fix)
        carte.ajouter_fix(*r.fix);
    if (r.ciel)
        ciel.definir(std::move(*r.ciel));
}
