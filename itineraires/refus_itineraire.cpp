#include "refus_itineraire.h"

#include "langue_texte.h"

#include <cmath>

QString refus_itineraire(const QString& chemin, qint64 ligne, const QString& texte) {
    if (ligne > 0)
        return QStringLiteral("%1:%2: %3").arg(chemin).arg(ligne).arg(texte);
    return QStringLiteral("%1: %2").arg(chemin, texte);
}

std::optional<double> nombre_fini(QStringView texte) {
    bool lu = false;
    const double v = texte.trimmed().toDouble(&lu);
    if (!lu || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<QString> hors_du_globe(double lat, double lon) {
    if (lat < -90 || lat > 90)
        return texte_fr_en("latitude %1 hors de -90 à 90", "latitude %1 outside -90 to 90")
            .arg(lat, 0, 'g', 12);
    if (lon < -180 || lon > 180)
        return texte_fr_en("longitude %1 hors de -180 à 180", "longitude %1 outside -180 to 180")
            .arg(lon, 0, 'g', 12);
    return std::nullopt;
}

std::optional<QString> altitude_refusee(double alt) {
    if (std::abs(alt) <= 1e6)
        return std::nullopt;
    return texte_fr_en("altitude %1 m hors de -1000000 à 1000000",
                       "altitude %1 m outside -1000000 to 1000000")
        .arg(alt, 0, 'g', 12);
}
