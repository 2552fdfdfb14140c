// Time-of-day split: any text gives the three pair texts, and either the conversion error or
// the seconds those pairs make.
#include "erreurs.h"
#include "etat_simulation.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string paire(const std::string& texte, size_t debut) {
    return debut < texte.size() ? texte.substr(debut, 2) : std::string();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const std::string texte(reinterpret_cast<const char*>(donnees), taille);
    Etat_simulation etat;
    try {
        const int32_t s = Decoupage_heure(etat, texte);
        const int32_t attendu =
            std::stoi(etat.Heure_hh) * 3600 + std::stoi(etat.Heure_mn) * 60 + std::stoi(etat.Heure_ss);
        if (s != attendu) {
            std::abort();
        }
    } catch (const Erreur_conversion&) {
    }
    if (etat.Heure_hh != paire(texte, 0) || etat.Heure_mn != paire(texte, 3) ||
        etat.Heure_ss != paire(texte, 6)) {
        std::abort();
    }
    return 0;
}
