#include "puits_flux.h"

#include "journal.h"
#include "langue_texte.h"
#include "texte_moteur.h"
#include "windows1252.h"

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

Puits_flux::Puits_flux(int fd, QObject* parent) : Puits(parent), fd_(fd) {}

bool Puits_flux::ouvrir() {
    if (ouvert_)
        return true;
    if (coupe_ || ::fcntl(fd_, F_GETFL) < 0) {
        erreur_ = coupe_ ? texte_fr_en("sortie standard fermée", "standard output closed")
                         : texte_fr_en("sortie standard absente", "standard output missing");
        emit etat_change();
        return false;
    }
    ouvert_ = true;
    erreur_.clear();
    emit etat_change();
    return true;
}

void Puits_flux::fermer() {
    // The descriptor is the program's, not ours: it stays as it is.
    if (!ouvert_)
        return;
    ouvert_ = false;
    emit etat_change();
}

// Room to write, or false when a stop was asked while the reader kept us waiting.
bool Puits_flux::attendre_place() const {
    pollfd attente[2] = {{fd_, POLLOUT, 0}, {reveil_, POLLIN, 0}};
    if (::poll(attente, 1, 0) != 0)
        return true; // room, or an error the write will report
    for (;;) {
        const int n = ::poll(attente, reveil_ >= 0 ? 2 : 1, -1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || attente[0].revents != 0)
            return true;
        if (attente[1].revents != 0)
            return false;
    }
}

bool Puits_flux::envoyer(const QByteArray& trame) {
    if (!ouvert_)
        return false;
    const char* p = trame.constData();
    size_t reste = static_cast<size_t>(trame.size());
    while (reste > 0) {
        if (!attendre_place()) {
            // A stalled reader must not outlast SIGINT or SIGTERM.
            fermer_sur(texte_fr_en("sortie standard interrompue par un signal",
                                   "standard output interrupted by a signal"),
                       true);
            return false;
        }
        const ssize_t n = ::write(fd_, p, reste);
        if (n > 0) {
            p += n;
            reste -= static_cast<size_t>(n);
            octets_ += static_cast<uint64_t>(n);
            continue;
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        const int cause = n < 0 ? errno : EIO;
        fermer_sur(cause == EPIPE ? texte_fr_en("sortie standard fermée", "standard output closed")
                                  : texte_fr_en("sortie standard : ", "standard output: ") +
                                        texte_moteur(depuis_windows1252(texte_erreur_es(cause))),
                   cause == EPIPE);
        return false;
    }
    return true;
}

void Puits_flux::fermer_sur(const QString& erreur, bool coupe) {
    ouvert_ = false;
    coupe_ = coupe;
    erreur_ = erreur;
    emit etat_change();
    emit coupure();
}

QString Puits_flux::etat() const {
    return nom() + (ouvert_ ? texte_fr_en(" ouverte", " open") : texte_fr_en(" fermée", " closed"));
}

#include "moc_puits_flux.cpp"
