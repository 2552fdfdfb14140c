#include "puits_pty.h"

#include "langue_texte.h"
#include "lien_virtuel.h"

#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

QString texte_errno() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Raw line, set through the listener's end: no echo, CR and LF passed as they are.
bool regler_brut(const char* esclave) {
    const int fd = ::open(esclave, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    termios t{};
    bool ok = ::tcgetattr(fd, &t) == 0;
    if (ok) {
        ::cfmakeraw(&t);
        t.c_cflag |= CLOCAL | CREAD;
        ok = ::tcsetattr(fd, TCSANOW, &t) == 0;
    }
    ::close(fd);
    return ok;
}

} // namespace

Puits_pty::Puits_pty(const QString& chemin, qsizetype attente_max, QObject* parent)
    : Puits(parent), chemin_(chemin), attente_max_(attente_max) {
    // A listener that comes or goes between ticks shows up in the state without waiting for one.
    veille_.setInterval(200);
    connect(&veille_, &QTimer::timeout, this, [this] {
        surveiller();
        vider_attente();
    });
}

Puits_pty::~Puits_pty() {
    // Whoever listens may be going away too: closing at destruction tells no one.
    blockSignals(true);
    fermer();
}

QString Puits_pty::nom() const {
    return texte_fr_en("Port virtuel %1", "Virtual port %1").arg(chemin_);
}

bool Puits_pty::ouvrir() {
    if (ouvert()) {
        return true;
    }
    erreur_.clear();
    const QString lien = QFileInfo(chemin_).absoluteFilePath();
    // Before our pair exists: a link left by a killed run names a number that is free now, and
    // would name our own pair once it is made.
    reclamer_lien_perime(lien);
    const int m = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    char nom_esclave[128] = {};
    if (m < 0 || ::grantpt(m) != 0 || ::unlockpt(m) != 0 ||
        ::ptsname_r(m, nom_esclave, sizeof nom_esclave) != 0 || !regler_brut(nom_esclave)) {
        erreur_ = texte_fr_en("Port virtuel impossible à créer : %1", "Cannot create the virtual port: %1")
                      .arg(texte_errno());
        if (m >= 0) {
            ::close(m);
        }
        emit etat_change();
        return false;
    }
    const QString peripherique = QString::fromLocal8Bit(nom_esclave);
    const QString refus = publier_lien(lien, peripherique);
    if (!refus.isEmpty()) {
        ::close(m);
        erreur_ = refus;
        erreur_.replace(lien, chemin_);
        emit etat_change();
        return false;
    }
    maitre_ = m;
    lien_ = lien;
    peripherique_ = peripherique;
    ecouteur_ = false;
    attente_.clear();
    lecture_ = new QSocketNotifier(maitre_, QSocketNotifier::Read, this);
    lecture_->setEnabled(false);
    connect(lecture_, &QSocketNotifier::activated, this, &Puits_pty::lire);
    veille_.start();
    surveiller();
    emit etat_change();
    return true;
}

void Puits_pty::fermer() {
    if (!ouvert()) {
        return;
    }
    veille_.stop();
    delete lecture_;
    lecture_ = nullptr;
    retirer_lien(lien_, peripherique_);
    ::close(maitre_);
    maitre_ = -1;
    ecouteur_ = false;
    attente_.clear();
    lien_.clear();
    peripherique_.clear();
    emit etat_change();
}

bool Puits_pty::ouvert() const {
    return maitre_ >= 0;
}

void Puits_pty::surveiller() {
    if (!ouvert()) {
        return;
    }
    // While no one holds the listener's end open, our end reports a hang-up.
    pollfd p{maitre_, 0, 0};
    ::poll(&p, 1, 0);
    const bool present = (p.revents & POLLHUP) == 0;
    if (present == ecouteur_) {
        return;
    }
    if (present) {
        ecouteur_ = true;
        lecture_->setEnabled(true);
        emit etat_change();
    } else {
        debrancher();
    }
}

void Puits_pty::debrancher() {
    ecouteur_ = false;
    // A hung-up end stays readable: reading waits for the next listener.
    lecture_->setEnabled(false);
    attente_.clear();
    // What the last listener left unread would reach the next one as old sentences.
    ::tcflush(maitre_, TCIOFLUSH);
    const int fd =
        ::open(peripherique_.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::tcflush(fd, TCIFLUSH);
        ::close(fd);
    }
    emit etat_change();
}

void Puits_pty::vider_attente() {
    while (ecouteur_ && !attente_.isEmpty()) {
        const ssize_t n = ::write(maitre_, attente_.constData(), static_cast<size_t>(attente_.size()));
        if (n > 0) {
            attente_.remove(0, n);
        } else if (n < 0 && errno == EIO) {
            debrancher();
        } else {
            return; // full: the listener has not read yet
        }
    }
}

bool Puits_pty::envoyer(const QByteArray& trame) {
    if (!ouvert()) {
        return false;
    }
    surveiller();
    if (!ecouteur_) {
        return true;
    }
    vider_attente();
    if (!attente_.isEmpty()) {
        if (attente_.size() + trame.size() > attente_max_) {
            ++perdues_;
            erreur_ = texte_fr_en("L'écouteur du port virtuel ne lit plus : trames perdues",
                                  "The virtual port's listener no longer reads: sentences lost");
            emit etat_change();
            return false;
        }
        attente_ += trame;
        ++envoyees_;
        return true;
    }
    const ssize_t n = ::write(maitre_, trame.constData(), static_cast<size_t>(trame.size()));
    if (n < 0 && errno == EIO) {
        debrancher();
        return true;
    }
    const qsizetype ecrits = n > 0 ? n : 0;
    if (ecrits < trame.size()) {
        // The rest goes out first, so the listener only ever sees whole sentences.
        attente_ = trame.mid(ecrits);
    }
    ++envoyees_;
    return true;
}

QString Puits_pty::etat() const {
    if (!ouvert()) {
        return texte_fr_en("fermé", "closed");
    }
    QString e = QStringLiteral("%1 -> %2, %3")
                    .arg(chemin_, peripherique_,
                         ecouteur_ ? texte_fr_en("écouteur branché", "listener attached")
                                   : texte_fr_en("aucun écouteur", "no listener"));
    if (perdues_ > 0) {
        e += texte_fr_en(", %1 trame(s) perdue(s)", ", %1 sentence(s) lost").arg(perdues_);
    }
    return e;
}

QString Puits_pty::derniere_erreur() const {
    return erreur_;
}

void Puits_pty::lire() {
    char tampon[4096];
    const ssize_t n = ::read(maitre_, tampon, sizeof tampon);
    if (n > 0) {
        emit recu(QByteArray(tampon, n));
    } else if (n == 0 || errno != EAGAIN) {
        debrancher();
    }
}

QString Puits_pty::resume(Langue langue) const {
    const QString etat = !ouvert()   ? en_langue(langue, "en échec", "failed")
                         : ecouteur_ ? en_langue(langue, "écouteur branché", "listener attached")
                                     : en_langue(langue, "aucun écouteur", "no listener");
    return en_langue(langue, "virtuel %1 (%2)", "virtual %1 (%2)").arg(chemin_, etat);
}
