#include "variation.h"

#include <cstdlib>

namespace {

// The true track as a whole number of units of its last decimal ("45.30": 4530 hundredths) and
// that unit; nothing for a fraction the text does not write as digits.
struct Route_decimale {
    int64_t unites = 0;
    int64_t par_degre = 10;
};

Route_decimale route_decimale(const Mouvement_realise& m) {
    Route_decimale r;
    while (r.par_degre <= m.Route_10_fond) {
        r.par_degre *= 10;
    }
    r.unites = static_cast<int64_t>(m.Route_fond) * r.par_degre + m.Route_10_fond;
    return r;
}

std::string texte_decimal(int64_t unites, int64_t par_degre) {
    std::string fraction = std::to_string(unites % par_degre);
    // The decimals keep the true track's count: 5 hundredths is ".05".
    for (int64_t p = 10; p * 10 <= par_degre; p *= 10) {
        if (unites % par_degre < p) {
            fraction.insert(0, 1, '0');
        }
    }
    return std::to_string(unites / par_degre) + "." + fraction;
}

} // namespace

std::string texte_variation(int32_t dixiemes_est) {
    const int32_t v = std::abs(dixiemes_est);
    return std::to_string(v / 10) + "." + std::to_string(v % 10);
}

std::string hemisphere_variation(int32_t dixiemes_est) {
    return dixiemes_est < 0 ? "W" : "E";
}

void appliquer_variation(Champs_trame& c, const Etat_simulation& etat, const Options_sortie& options) {
    if (!options.variation_dixiemes) {
        if (options.standard) {
            c.Variation_trame.clear();
            c.Variation_hemisphere_trame.clear();
            c.Route_magnetique_trame.clear();
        }
        return;
    }
    const int32_t variation = *options.variation_dixiemes;
    c.Variation_trame = texte_variation(variation);
    c.Variation_hemisphere_trame = hemisphere_variation(variation);
    if (etat.Route_10_fond < 0) {
        c.Route_magnetique_trame.clear(); // a track the text does not write as a decimal number
        return;
    }
    const Route_decimale r = route_decimale(etat);
    const int64_t tour = 360 * r.par_degre;
    const int64_t magnetique = ((r.unites - variation * (r.par_degre / 10)) % tour + tour) % tour;
    c.Route_magnetique_trame = texte_decimal(magnetique, r.par_degre);
}
