#include "lecteur_gpx.h"

Lecture_itineraire lire_gpx(QIODevice& fichier, const QString& chemin, const Demande_itineraire& demande) {
    return Lecteur_gpx(fichier, chemin, demande).lire();
}
