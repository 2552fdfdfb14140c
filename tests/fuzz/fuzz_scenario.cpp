// Scenario files: any bytes refused with one line, or read; what is read, saved and read again,
// saves to the same text.
#include "ligne_commande.h"
#include "scenario.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

void ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(octets) != octets.size())
        std::abort();
}

// The text saved from the file, or nothing when it is refused.
std::optional<QString> sauve(const QString& chemin) {
    const Resultat_ligne r = analyser_ligne_commande({"Project1", "--headless", "--scenario=" + chemin});
    if (r.issue != Resultat_ligne::Issue::lancer) {
        if (r.texte.contains('\n'))
            std::abort();
        return std::nullopt;
    }
    return texte_scenario(r.reglages, r.reglages.chronologie);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    static QTemporaryDir dossier;
    const QString premier = dossier.filePath(QStringLiteral("a.ini")), second = dossier.filePath("b.ini");
    ecrire(premier, QByteArray(reinterpret_cast<const char*>(donnees), static_cast<qsizetype>(taille)));
    const std::optional<QString> texte = sauve(premier);
    if (!texte)
        return 0;
    ecrire(second, texte->toUtf8());
    if (sauve(second) != texte)
        std::abort();
    return 0;
}
