#pragma once
// The run recorded as a GPX 1.1 track, one point a fix sent. The file is a whole GPX document
// after every point: the closing tags follow it, and the next point is written over them, so a
// run killed at any moment leaves a file that parses, missing at most the point being written.
#include <QDateTime>
#include <QString>

#include <optional>

class Enregistreur_gpx {
public:
    Enregistreur_gpx() = default;
    ~Enregistreur_gpx();
    Enregistreur_gpx(const Enregistreur_gpx&) = delete;
    Enregistreur_gpx& operator=(const Enregistreur_gpx&) = delete;

    // Creates the file, or replaces a regular one; a symbolic link, a folder, a FIFO or a device
    // there is refused. The refusal names the file.
    std::optional<QString> ouvrir(const QString& chemin);
    // One track point: lat/lon with 8 decimals, the altitude, the UTC time to the millisecond.
    std::optional<QString> ajouter(double lat, double lon, double alt, const QDateTime& utc);
    void fermer();

    bool ouvert() const { return fd_ >= 0; }
    const QString& chemin() const { return chemin_; }

private:
    std::optional<QString> ecrire(const QByteArray& octets, qint64 position);

    int fd_ = -1;
    QString chemin_;
    qint64 fin_points_ = 0; // where the closing tags start
};
