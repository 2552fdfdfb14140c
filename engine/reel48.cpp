#include "reel48.h"

#include "binaire80.h"
#include "erreurs.h"

namespace {

[[noreturn]] void deborder() {
    throw Erreur_debordement("D\xE9"
                             "bordement de capacit\xE9 en virgule flottante");
}

} // namespace

long double arrondi_reel48(long double v) {
    Binaire80 b = decomposer(v);
    if (b.exposant == 0x7FFF) {
        deborder();
    }
    // Zero and the extended subnormals lie far below the smallest magnitude.
    if (b.exposant == 0 || b.mantisse == 0) {
        return 0.0L;
    }
    // Keep the top 40 of the 64 significand bits: adding half of the dropped part before
    // cutting it rounds the magnitude's halves up, that is away from zero.
    constexpr uint64_t moitie = uint64_t{1} << 23;
    constexpr uint64_t garde = ~((uint64_t{1} << 24) - 1);
    uint64_t m = b.mantisse + moitie;
    int exposant = b.exposant;
    if (m < b.mantisse) {
        m = uint64_t{1} << 63;
        ++exposant;
    }
    b.mantisse = m & garde;
    const int puissance = exposant - biais_binaire80; // weight of the leading bit
    if (puissance < -128) {
        return 0.0L;
    }
    if (puissance >= 127) {
        deborder();
    }
    b.exposant = static_cast<uint16_t>(exposant);
    return composer(b);
}
