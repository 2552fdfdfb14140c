// A replayed log of any bytes: whatever goes out is a sentence as the reader defines it and, as
// the file holds it, no epoch holds more lines than its bound; a restamped sentence has a right
// checksum, and one left alone is the input itself.
#include "rejeu_journal.h"
#include "trame_journal.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const std::string texte(reinterpret_cast<const char*>(donnees), taille);
    std::FILE* f = std::tmpfile();
    if (!f)
        return 0;
    std::fwrite(texte.data(), 1, texte.size(), f);
    std::rewind(f);
    Reglage_rejeu r;
    r.boucle = false;
    Rejeu_journal rejeu(std::make_unique<Lignes_journal>(f), r);
    while (const auto p = rejeu.suivant()) {
        if (p->epoque.lignes.empty() || p->epoque.lignes.size() > Epoques_journal::lignes_max ||
            p->attente_us < 0)
            std::abort();
        for (const std::string& l : p->epoque.lignes) {
            if (!est_trame(l) || texte.find(l) == std::string::npos)
                std::abort();
            const std::string r2 = restampee(l, Instant_utc{1'804'136'767'891});
            if (r2 != l && !somme_juste(r2))
                std::abort();
        }
    }
    return 0;
}
