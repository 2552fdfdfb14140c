// Command line: any arguments (the input split at NUL bytes) give settings, help, version or a
// one-line refusal, nothing else; a refusal is one line.
#include "ligne_commande.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    QStringList arguments{QStringLiteral("Project1")};
    const QByteArray octets(reinterpret_cast<const char*>(donnees), static_cast<qsizetype>(taille));
    for (const QByteArray& a : octets.split('\0'))
        arguments << QString::fromLocal8Bit(a);
    const Resultat_ligne r = analyser_ligne_commande(arguments);
    if (r.issue == Resultat_ligne::Issue::refus && (r.texte.isEmpty() || r.texte.contains('\n')))
        std::abort();
    if (r.issue == Resultat_ligne::Issue::lancer) {
        const Prereglages& p = r.reglages.champs;
        if ((p.latitude && p.latitude->degres > 89) || (p.longitude && p.longitude->degres > 179) ||
            (p.route && *p.route > 359) || (p.sequence && (*p.sequence < 0 || *p.sequence > 59)))
            std::abort();
    }
    return 0;
}
