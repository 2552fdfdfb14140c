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

int Fichier_ajout::ouvrir(bool neuf) noexcept {
    fermer();
    errno = 0;
    // Appends go to the end whatever was done to the file meanwhile, without a seek.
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
    return 0;
}

bool Fichier_ajout::toujours_le_journal() const noexcept {
    // The open file keeps its number while it is open, even deleted: no other file at the path
    // can have it.
    struct stat sur_chemin {};
    return ::stat(chemin_.c_str(), &sur_chemin) == 0 && identite_de<Identite>(sur_chemin) == identite_;
}

int Fichier_ajout::ecrire(const std::string& texte) noexcept {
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
    if (code == 0)
        return 0;
    // What went in is at the end: the file is cut back by that much. The error to report is
    // the write's; a failed cut-back has nothing better to say.
    struct stat etat {};
    if (::fstat(fd, &etat) == 0 && etat.st_size >= static_cast<off_t>(ecrits)) {
        if (::ftruncate(fd, etat.st_size - static_cast<off_t>(ecrits)) != 0) {
        }
    }
    fermer();
    return code;
}

void Fichier_ajout::fermer() noexcept {
    if (!ouvert())
        return;
    // Each write handed its bytes to the system: nothing is left to write or undo here.
    ::close(static_cast<int>(poignee_));
    poignee_ = ferme;
}
