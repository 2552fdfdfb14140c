#include "fichier_ajout.h"

#include <cerrno>

// The same errno values on every platform the C library knows them on; EROFS is not in every
// Windows C library.
Nature_erreur_fichier nature_erreur_fichier(int code) noexcept {
    switch (code) {
    case ENOENT:
        return Nature_erreur_fichier::introuvable;
    case EACCES:
    case EPERM:
#ifdef EROFS
    case EROFS:
#endif
        return Nature_erreur_fichier::acces_refuse;
    case ENOSPC:
        return Nature_erreur_fichier::disque_plein;
    default:
        return Nature_erreur_fichier::autre;
    }
}
