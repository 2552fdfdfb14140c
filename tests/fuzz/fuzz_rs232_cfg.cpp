// RS232.cfg reader: any bytes give two values or the invalid-number error, nothing else, and
// the same bytes always give the same answer.
#include "erreurs.h"
#include "etape_port.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string lire(std::string_view octets) {
    try {
        const Valeurs_cfg v = lire_rs232_cfg(octets);
        return std::to_string(v.port) + " " + std::to_string(v.vitesse);
    } catch (const Erreur_es& e) {
        return e.what();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const std::string_view octets(reinterpret_cast<const char*>(donnees), taille);
    if (lire(octets) != lire(octets)) {
        std::abort();
    }
    return 0;
}
