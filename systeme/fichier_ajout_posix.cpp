#include "fichier_ajout.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int code_ou_eio() {
    return errno != 0 ? errno : EIO;
}

// The file's identity, with its owner and mode: a change of rights opens the path again, so that
// the system decides again whether the log may be written.
template <class Identite> Identite identite_de(const struct stat& s) {
    return {static_cast<uint64_t>(s.st_dev), static_cast<uint64_t>(s.st_ino),
            (static_cast<uint64_t>(s.st_uid) << 32) | static_cast<uint64_t>(s.st_gid),
            static_cast<uint64_t>(s.st_mode)};
}

} // namespace

int Fichier_ajout::ouvrir(bool neuf, int64_t& taille) noexcept {
    fermer();
    errno = 0;
    const int options = O_WRONLY | O_APPEND | O_CLOEXEC | (neuf ? O_CREAT | O_TRUNC : 0);
    const int fd = ::open(chemin_.c_str(), options, 0666);
    if (fd < 0)
        return code_ou_eio();
    struct stat etat {};
    errno = 0;
    if (::fstat(fd, &etat) != 0) {
        const int code = code_ou_eio();
        ::close(fd);
        return code;
    }
    poignee_ = fd;
    identite_ = identite_de<Identite>(etat);
    taille = static_cast<int64_t>(etat.st_size);
    return 0;
}

int Fichier_ajout::ecrire(const std::string& texte, int64_t avant) noexcept {
    const int fd = static_cast<int>(poignee_);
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
        if (::ftruncate(fd, static_cast<off_t>(avant)) != 0) {
        }
        fermer();
    }
    return code;
}

int Fichier_ajout::creer(const std::string& texte) noexcept {
    int64_t taille = 0;
    if (const int code = ouvrir(true, taille); code != 0)
        return code;
    return ecrire(texte, taille);
}

int Fichier_ajout::ajouter(const std::string& texte) noexcept {
    int64_t avant = 0;
    struct stat sur_chemin {};
    // One look at the path tells whether the open file is still the log; when it is, its length
    // there is the length before the append.
    if (ouvert() && ::stat(chemin_.c_str(), &sur_chemin) == 0 && identite_de<Identite>(sur_chemin) == identite_) {
        avant = static_cast<int64_t>(sur_chemin.st_size);
    } else if (const int code = ouvrir(false, avant); code != 0) {
        return code;
    }
    return ecrire(texte, avant);
}

void Fichier_ajout::fermer() noexcept {
    if (!ouvert())
        return;
    // Every byte was handed to the system by its write: a late failure here has no line to undo.
    ::close(static_cast<int>(poignee_));
    poignee_ = ferme;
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
