#include "journal.h"

#include "erreurs.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#ifndef SIMU_VERSION
#define SIMU_VERSION "0"
#endif

std::string identification_programme() {
    return std::string("Simulateur GPS NMEA ") + SIMU_VERSION;
}

std::string texte_erreur_es(int code) {
    switch (code) {
    case ENOENT:
        return "Fichier introuvable";
    case EACCES:
    case EPERM:
    case EROFS:
        return "Acc\xE8s refus\xE9";
    case ENOSPC:
        return "Disque plein";
    default:
        return "Erreur d'E/S " + std::to_string(code);
    }
}

namespace {

// Keeps the errno for the run that goes on without the log.
class Erreur_journal : public Erreur_es {
public:
    explicit Erreur_journal(int code) : Erreur_es(texte_erreur_es(code)), code(code) {}
    int code;
};

[[noreturn]] void lever(int code) {
    throw Erreur_journal(code);
}

int code_ou_eio() {
    return errno != 0 ? errno : EIO;
}

// Writes the line and its CR LF at the end, then closes. A line goes in whole or not at all:
// on a failed or short write (full disk, file size limit) the file is cut back to its length
// before the append, so that no half line stays and none gets glued to the next one.
void ajouter_et_fermer(int fd, const std::string& chemin, const std::string& ligne) {
    errno = 0;
    const off_t avant = ::lseek(fd, 0, SEEK_END);
    if (avant < 0) {
        const int code = code_ou_eio();
        ::close(fd);
        lever(code);
    }
    const std::string texte = ligne + "\r\n";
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
        lever(code);
    }
    errno = 0;
    if (::close(fd) != 0) {
        code = code_ou_eio();
        if (::truncate(chemin.c_str(), avant) != 0) {
        }
        lever(code);
    }
}

} // namespace

void Journal::creer() {
    errno = 0;
    const int fd = ::open(chemin_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        lever(code_ou_eio());
    }
    ajouter_et_fermer(fd, chemin_,
                      identification_programme() + " trames_emises" + "," + "$GPGGA, $GPVTG, $GPRMC");
}

int Journal::ajouter(const std::string& ligne) noexcept {
    try {
        // No O_CREAT: a log deleted during the run is reported, never re-created.
        errno = 0;
        const int fd = ::open(chemin_.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) {
            return code_ou_eio();
        }
        ajouter_et_fermer(fd, chemin_, ligne);
    } catch (const Erreur_journal& e) {
        return e.code;
    } catch (...) {
        return ENOMEM;
    }
    return 0;
}

void Journal::enregistrement_fichier(const std::string& trame_courante) {
    if (rapport_) {
        enregistrer_tolerant(trame_courante);
        return;
    }
    if (const int code = ajouter(trame_courante); code != 0) {
        lever(code);
    }
}

void Journal::enregistrer_tolerant(const std::string& ligne) {
    if (en_echec_ && !essai_) {
        ++perdues_;
        return;
    }
    essai_ = false;
    // After a failure the marked line and this one go in together or not at all, so that a
    // log at its limit does not take the short one and fail again on the next.
    const std::string texte = en_echec_
                                  ? "[journal interrompu : " + std::to_string(perdues_) +
                                        (perdues_ > 1 ? " lignes perdues]\r\n" : " ligne perdue]\r\n") + ligne
                                  : ligne;
    const int code = ajouter(texte);
    if (code == 0) {
        if (en_echec_) {
            en_echec_ = false;
            rapport_(Etat_journal{false, 0, perdues_});
            perdues_ = 0;
        }
        essai_ = true;
        return;
    }
    ++perdues_;
    a_echoue_ = true;
    if (!en_echec_) {
        en_echec_ = true;
        rapport_(Etat_journal{true, code, 0});
    }
}
