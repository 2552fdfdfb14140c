#include "lien_virtuel.h"

#include "langue_texte.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Target of a symbolic link; empty when `lien` is not one.
QByteArray cible_du_lien(const QByteArray& lien) {
    char tampon[4096];
    const ssize_t n = ::readlink(lien.constData(), tampon, sizeof tampon);
    return n > 0 ? QByteArray(tampon, n) : QByteArray();
}

// /dev/pts/ followed by digits only: what ptsname gives, nothing that walks elsewhere.
bool vers_pseudo_terminal(const QByteArray& cible) {
    const QByteArray prefixe = "/dev/pts/";
    if (!cible.startsWith(prefixe) || cible.size() == prefixe.size()) {
        return false;
    }
    for (qsizetype i = prefixe.size(); i < cible.size(); ++i) {
        if (cible[i] < '0' || cible[i] > '9') {
            return false;
        }
    }
    return true;
}

// `notre`: the pseudo-terminal we own, empty before it is made.
bool lien_perime(const QByteArray& cible, const QByteArray& notre) {
    if (!vers_pseudo_terminal(cible)) {
        return false;
    }
    if (!notre.isEmpty() && cible == notre) {
        return true;
    }
    struct stat s {};
    return ::stat(cible.constData(), &s) != 0 && errno == ENOENT;
}

QString pris(const QString& lien, const QString& raison) {
    return texte_fr_en("Le chemin %1 %2 : port virtuel non ouvert", "The path %1 %2: virtual port not open")
        .arg(lien, raison);
}

} // namespace

void reclamer_lien_perime(const QString& lien) {
    const QByteArray chemin = QFile::encodeName(lien);
    if (lien_perime(cible_du_lien(chemin), {})) {
        ::unlink(chemin.constData());
    }
}

QString publier_lien(const QString& lien, const QString& cible) {
    const QByteArray chemin = QFile::encodeName(lien);
    const QByteArray vers = QFile::encodeName(cible);
    // symlink() never overwrites: whatever appears between the check and the call is safe.
    for (int essai = 0; essai < 2; ++essai) {
        if (::symlink(vers.constData(), chemin.constData()) == 0) {
            return {};
        }
        if (errno != EEXIST) {
            return texte_fr_en("Lien %1 impossible à créer : %2", "Cannot create the link %1: %2")
                .arg(lien, QString::fromLocal8Bit(std::strerror(errno)));
        }
        struct stat s {};
        if (::lstat(chemin.constData(), &s) != 0) {
            continue; // gone meanwhile: try again
        }
        if (!S_ISLNK(s.st_mode)) {
            return pris(lien, texte_fr_en("est déjà pris par un fichier qui n'est pas un lien",
                                          "is already taken by a file that is not a link"));
        }
        const QByteArray ancienne = cible_du_lien(chemin);
        if (!lien_perime(ancienne, vers)) {
            return pris(lien, ancienne.startsWith("/dev/pts/")
                                  ? texte_fr_en("mène déjà à %1, un pseudo-terminal en service",
                                                "already leads to %1, a pseudo-terminal in use")
                                        .arg(QFile::decodeName(ancienne))
                                  : texte_fr_en("est déjà un lien vers %1", "is already a link to %1")
                                        .arg(QFile::decodeName(ancienne)));
        }
        ::unlink(chemin.constData());
    }
    return pris(lien, texte_fr_en("change sans cesse", "keeps changing"));
}

void retirer_lien(const QString& lien, const QString& cible) {
    const QByteArray chemin = QFile::encodeName(lien);
    if (cible_du_lien(chemin) == QFile::encodeName(cible)) {
        ::unlink(chemin.constData());
    }
}
