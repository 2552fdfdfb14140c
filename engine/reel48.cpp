#include "reel48.h"

#include "erreurs.h"

#include <cmath>

namespace {
// Smallest and largest magnitudes of the 40-bit-significand format (exponent bias 129).
const long double plus_petit = std::ldexp(1.0L, -128);
const long double seuil_debordement = std::ldexp(1.0L, 127);
} // namespace

long double arrondi_reel48(long double v) {
    if (!std::isfinite(v)) {
        throw Erreur_debordement("D\xE9"
                                 "bordement de capacit\xE9 en virgule flottante");
    }
    if (v == 0.0L) {
        return 0.0L;
    }
    int exposant = 0;
    const long double mantisse = std::frexp(v, &exposant); // 0.5 <= |mantisse| < 1
    // round() takes halves away from zero, which is the rounding wanted here.
    const long double arrondi = std::ldexp(std::round(std::ldexp(mantisse, 40)), exposant - 40);
    if (std::fabs(arrondi) < plus_petit) {
        return 0.0L;
    }
    if (std::fabs(arrondi) >= seuil_debordement) {
        throw Erreur_debordement("D\xE9"
                                 "bordement de capacit\xE9 en virgule flottante");
    }
    return arrondi;
}
