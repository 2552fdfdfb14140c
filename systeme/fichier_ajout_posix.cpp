#include "fichier_ajout.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

int code_ou_eio() {
    return errno != 0 ? errno : EIO;
}

// Writes `texte` at the end, then closes; the code of the first failure.
int ajouter_et_fermer(int fd, const std::string& chemin, const std::string& texte) {
    errno = 0;
    const off_t avant = ::lseek(fd, 0, SEEK_END);
    if (avant < 0) {
        const int code = code_ou_eio();
        ::close(fd);
        return code;
    }
    size_t ecrits = 0;
    int code = 0;
    while (ecrits < texte.size()) {
        errno = 0;
        const ssize_t n = ::write(fd, texte.data() + ecrits, texte.size() - ecrits);
        if (n > 0) {
            ecrits += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            code = n == 0 ? ENOSPC : code_ou_eio();
            break;
        }
    }
    if (code != 0) {
        // The error to report is the write's; a failed cut-back has nothing better to say.
        if (::ftruncate(fd, avant) != 0) {
        }
        ::close(fd);
        return code;
    }
    errno = 0;
    if (::close(fd) != 0) {
        code = code_ou_eio();
        if (::truncate(chemin.c_str(), avant) != 0) {
        }
        return code;
    }
    return 0;
}

} // namespace

int ecrire_fichier_neuf(const std::string& chemin, const std::string& texte) noexcept {
    errno = 0;
    const int fd = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return code_ou_eio();
    return ajouter_et_fermer(fd, chemin, texte);
}

int ajouter_au_fichier(const std::string& chemin, const std::string& texte) noexcept {
    errno = 0;
    const int fd = ::open(chemin.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return code_ou_eio();
    return ajouter_et_fermer(fd, chemin, texte);
}

Nature_erreur_fichier nature_erreur_fichier(int code) noexcept {
    switch (code) {
    case ENOENT:
        return Nature_erreur_fichier::introuvable;
    case EACCES:
    case EPERM:
    case EROFS:
        return Nature_erreur_fichier::acces_refuse;
    case ENOSPC:
        return Nature_erreur_fichier::disque_plein;
    default:
        return Nature_erreur_fichier::autre;
    }
}
