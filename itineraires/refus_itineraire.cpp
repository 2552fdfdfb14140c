#include "refus_itineraire.h"

#include "langue_texte.h"

#include <charconv>
#include <cmath>

namespace {

bool blanc(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// "-ddd.ddd", "ddd" and the like: read by std::from_chars, as Qt would to the same double (both
// round correctly). Anything else is read by Qt.
std::optional<double> nombre_simple(const char* debut, const char* fin) {
    const char* c = debut + (debut < fin && *debut == '-');
    const char* chiffres = c;
    while (c < fin && *c >= '0' && *c <= '9')
        ++c;
    if (c == chiffres)
        return std::nullopt;
    if (c < fin && *c == '.') {
        const char* decimales = ++c;
        while (c < fin && *c >= '0' && *c <= '9')
            ++c;
        if (c == decimales)
            return std::nullopt;
    }
    double v = 0;
    if (c != fin || std::from_chars(debut, fin, v).ptr != fin)
        return std::nullopt;
    return v;
}

} // namespace

QString refus_itineraire(const QString& chemin, qint64 ligne, const QString& texte) {
    if (ligne > 0)
        return QStringLiteral("%1:%2: %3").arg(chemin).arg(ligne).arg(texte);
    return QStringLiteral("%1: %2").arg(chemin, texte);
}

std::optional<double> nombre_fini(QStringView texte) {
    char ascii[32];
    const QStringView t = texte.trimmed();
    if (t.size() <= qsizetype(sizeof ascii)) {
        qsizetype n = 0;
        for (; n < t.size() && t[n].unicode() < 0x80; ++n)
            ascii[n] = static_cast<char>(t[n].unicode());
        if (n == t.size()) {
            if (const auto v = nombre_simple(ascii, ascii + n))
                return v;
        }
    }
    bool lu = false;
    const double v = texte.trimmed().toDouble(&lu);
    if (!lu || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<double> nombre_fini(QByteArrayView ascii) {
    const char* debut = ascii.data();
    const char* fin = debut + ascii.size();
    while (debut < fin && blanc(*debut))
        ++debut;
    while (fin > debut && blanc(fin[-1]))
        --fin;
    if (const auto v = nombre_simple(debut, fin))
        return v;
    return nombre_fini(QString::fromLatin1(debut, fin - debut));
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
