#include "enregistreur_gpx.h"

#include "langue_texte.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray entete =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gpx version=\"1.1\" creator=\"simu-gps\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
    " <trk>\n  <name>simu-gps</name>\n  <trkseg>\n";
const QByteArray fin = "  </trkseg>\n </trk>\n</gpx>\n";

QString refus(const QString& chemin, const QString& texte) {
    return QStringLiteral("%1: %2").arg(chemin, texte);
}

} // namespace

Enregistreur_gpx::~Enregistreur_gpx() {
    fermer();
}

std::optional<QString> Enregistreur_gpx::ouvrir(const QString& chemin) {
    fermer();
    const QFileInfo info(chemin);
    if (info.isSymLink())
        return refus(chemin, texte_fr_en("lien symbolique refusé", "symbolic link refused"));
    if (info.isDir())
        return refus(chemin, texte_fr_en("c'est un dossier", "is a folder"));
    if (info.exists() && !info.isFile())
        return refus(chemin, texte_fr_en("pas un fichier ordinaire", "not a regular file"));
    // O_NOFOLLOW and O_NONBLOCK: a link or a FIFO put there since the check is refused, not
    // followed or waited on.
    const QByteArray nom = QFile::encodeName(chemin);
    const int fd = ::open(nom.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0)
        return refus(chemin, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat etat {};
    if (::fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode)) {
        ::close(fd);
        return refus(chemin, texte_fr_en("pas un fichier ordinaire", "not a regular file"));
    }
    if (::ftruncate(fd, 0) != 0) {
        const int e = errno;
        ::close(fd);
        return refus(chemin, QString::fromLocal8Bit(std::strerror(e)));
    }
    fd_ = fd;
    chemin_ = chemin;
    fin_points_ = entete.size();
    if (auto erreur = ecrire(entete + fin, 0)) {
        fermer();
        return erreur;
    }
    return std::nullopt;
}

std::optional<QString> Enregistreur_gpx::ajouter(double lat, double lon, double alt, const QDateTime& utc) {
    if (fd_ < 0)
        return std::nullopt;
    const QByteArray point =
        QStringLiteral("   <trkpt lat=\"%1\" lon=\"%2\"><ele>%3</ele><time>%4</time></trkpt>\n")
            .arg(lat, 0, 'f', 8)
            .arg(lon, 0, 'f', 8)
            .arg(alt, 0, 'f', 2)
            .arg(utc.toUTC().toString(Qt::ISODateWithMs))
            .toUtf8();
    if (auto erreur = ecrire(point + fin, fin_points_))
        return erreur;
    fin_points_ += point.size();
    return std::nullopt;
}

std::optional<QString> Enregistreur_gpx::ecrire(const QByteArray& octets, qint64 position) {
    qint64 fait = 0;
    while (fait < octets.size()) {
        const ssize_t n = ::pwrite(fd_, octets.constData() + fait, static_cast<size_t>(octets.size() - fait),
                                   static_cast<off_t>(position + fait));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return refus(chemin_, QString::fromLocal8Bit(std::strerror(errno)));
        fait += n;
    }
    return std::nullopt;
}

void Enregistreur_gpx::fermer() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}
