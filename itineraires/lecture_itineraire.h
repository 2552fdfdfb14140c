#pragma once
// A route read from a file: GPX (its first route with points, else its first track, else its
// waypoints, or the N-th route or track) or CSV (lat,lon[,alt] a line). A file that is not a
// regular one, or over the size limit, is refused before it is read; a bad point is refused with
// its line. Nothing is kept of a file refused.
#include "itineraire.h"

#include <QIODevice>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// Larger files are refused unread.
inline constexpr qint64 taille_max_itineraire = 256LL * 1024 * 1024;

struct Itineraire_lu {
    std::vector<Point_itineraire> points;
    QString nom; // the route's or track's name, else the file's
};

struct Demande_itineraire {
    int partie = 0;            // the N-th route or track, from 1; 0: the first one that has points
    bool temps_exiges = false; // every point must carry a time, each later than the one before
};

struct Lecture_itineraire {
    std::optional<Itineraire_lu> itineraire;
    QString erreur; // "FILE:LINE: what", when refused
};

Lecture_itineraire lire_itineraire(const QString& chemin, const Demande_itineraire& demande = {});

// The readers, on a file already opened (GPX read as it streams in) or its bytes; `chemin`
// names it in a refusal.
Lecture_itineraire lire_gpx(QIODevice& fichier, const QString& chemin, const Demande_itineraire& demande);
Lecture_itineraire lire_csv(const QByteArray& octets, const QString& chemin);

// A route ready to follow, with what the window shows of it.
struct Itineraire_charge {
    std::shared_ptr<const Itineraire> itineraire;
    QString nom, chemin;
};
