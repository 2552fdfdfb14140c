// Windows-1252 conversion: every byte string comes back unchanged from a round trip, and any
// text converts to bytes that then stay stable.
#include "windows1252.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const std::string_view octets(reinterpret_cast<const char*>(donnees), taille);
    const QString texte = depuis_windows1252(octets);
    if (texte.size() != static_cast<qsizetype>(taille) || vers_windows1252(texte) != octets) {
        std::abort();
    }
    // The same bytes read as UTF-16 code units: any QString, surrogates and all.
    const QString quelconque(reinterpret_cast<const QChar*>(donnees), static_cast<qsizetype>(taille / 2));
    const std::string converti = vers_windows1252(quelconque);
    if (vers_windows1252(depuis_windows1252(converti)) != converti) {
        std::abort();
    }
    return 0;
}
