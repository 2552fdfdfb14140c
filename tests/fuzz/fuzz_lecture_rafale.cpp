// A burst's sentences as the views read them: any bytes, one line per LF, give either no fix or
// one on the globe, satellites with finite angles, and a map model that takes them.
// The seeds in corpus/lecture_rafale/ are bursts written by us.
#include "vues_rafale.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const std::string texte(reinterpret_cast<const char*>(donnees), taille);
    std::vector<std::string> lignes;
    size_t debut = 0;
    while (debut <= texte.size()) {
        const size_t fin = texte.find('\n', debut);
        lignes.push_back(texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
        if (fin == std::string::npos)
            break;
        debut = fin + 1;
    }
    const Rafale_lue r = lire_rafale(lignes);
    if (r.fix && !(std::abs(r.fix->position.lat) <= 90 && std::abs(r.fix->position.lon) <= 180))
        std::abort();
    if (r.ciel)
        for (const Satellite_lu& s : *r.ciel)
            if ((s.elevation && !std::isfinite(*s.elevation)) || (s.azimut && !std::isfinite(*s.azimut)))
                std::abort();
    Modele_carte carte;
    Modele_ciel ciel;
    donner_rafale(carte, ciel, lignes);
    if (carte.emprise() && carte.trace().taille() != 1)
        std::abort();
    return 0;
}
