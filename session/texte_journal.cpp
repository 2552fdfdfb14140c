#include "texte_journal.h"

#include "langue_texte.h"

#include <cerrno>
#include <cstring>

namespace {

QString cause(int code) {
    switch (code) {
    case ENOENT:
        return texte_fr_en("fichier introuvable", "file not found");
    case ENOSPC:
        return texte_fr_en("disque plein", "disk full");
    case EFBIG:
        return texte_fr_en("fichier trop volumineux", "file too large");
    case EDQUOT:
        return texte_fr_en("quota dépassé", "disk quota exceeded");
    case EACCES:
    case EPERM:
        return texte_fr_en("accès refusé", "permission denied");
    case EROFS:
        return texte_fr_en("disque en lecture seule", "read-only file system");
    case EISDIR:
        return texte_fr_en("c'est un dossier", "is a folder");
    case EIO:
        return texte_fr_en("erreur matérielle d'entrée-sortie", "input/output error");
    default:
        return QString::fromLocal8Bit(std::strerror(code));
    }
}

} // namespace

QString texte_etat_journal(const QString& fichier, const Etat_journal& etat) {
    if (etat.en_echec)
        return texte_fr_en("%1 : écriture impossible (errno %2 : %3) ; les sorties continuent",
                           "%1: cannot write (errno %2: %3); the outputs go on")
            .arg(fichier)
            .arg(etat.code)
            .arg(cause(etat.code));
    if (etat.perdues == 1)
        return texte_fr_en("%1 : écrit de nouveau, 1 ligne perdue", "%1: written again, 1 line lost")
            .arg(fichier);
    return texte_fr_en("%1 : écrit de nouveau, %2 lignes perdues", "%1: written again, %2 lines lost")
        .arg(fichier)
        .arg(etat.perdues);
}
