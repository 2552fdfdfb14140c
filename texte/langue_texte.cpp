#include "langue_texte.h"

#include <QByteArray>

#include <atomic>

namespace {

std::atomic<Langue> langue_courante{Langue::francais};

} // namespace

Langue langue_du_lieu() {
    // The first of these that is set and not empty rules, as setlocale(LC_MESSAGES, "") does.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray valeur = qgetenv(variable);
        if (!valeur.isEmpty()) {
            return valeur.startsWith("fr") ? Langue::francais : Langue::anglais;
        }
    }
    return Langue::anglais;
}

Langue langue_des_textes() { return langue_courante.load(std::memory_order_relaxed); }

void choisir_langue_des_textes(Langue langue) { langue_courante.store(langue, std::memory_order_relaxed); }

QString en_langue(Langue langue, const char* francais, const char* anglais) {
    return QString::fromUtf8(langue == Langue::anglais ? anglais : francais);
}

QString texte_fr_en(const char* francais, const char* anglais) {
    return en_langue(langue_des_textes(), francais, anglais);
}
