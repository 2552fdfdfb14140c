// Sentence templates: any text is refused at a place inside it, or read into a template whose
// sentence, filled with any number, holds no byte that would break the line and stays within
// the length it announces.
#include "gabarit.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const std::string texte(reinterpret_cast<const char*>(donnees), taille);
    const auto lu = lire_gabarit(texte);
    if (const Refus_gabarit* r = std::get_if<Refus_gabarit>(&lu)) {
        if (r->position < 1 || r->position > taille + 1) {
            std::abort();
        }
        return 0;
    }
    const Gabarit& g = std::get<Gabarit>(lu);
    // A value every placeholder allows: one character as a text, -9.1234567 as a number.
    Valeurs_rafale v;
    for (Valeur_rafale& x : v) {
        x.texte = "1";
        x.nombre = -9.1234567L;
    }
    const std::string corps = developper(g, v);
    for (const char c : corps) {
        if (c < 0x20 || c > 0x7E || c == '*' || c == '$' || c == '!') {
            std::abort();
        }
    }
    if (corps.size() + 6 > g.longueur_max) {
        std::abort();
    }
    return 0;
}
