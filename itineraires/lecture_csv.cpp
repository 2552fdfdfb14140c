// CSV: "lat,lon" or "lat,lon,alt" a line, in decimal degrees and metres, a comma or a semicolon
// between them. Blank lines and lines starting with '#' are skipped, and so is a first line that
// does not read as numbers (a header).
#include "langue_texte.h"
#include "lecture_itineraire.h"
#include "refus_itineraire.h"

#include <QList>
#include <QStringView>

Lecture_itineraire lire_csv(const QByteArray& octets, const QString& chemin) {
    Itineraire_lu lu;
    qint64 numero = 0;
    bool premiere = true;
    const QString texte = QString::fromUtf8(octets);
    for (QStringView ligne : QStringView(texte).split(u'\n')) {
        ++numero;
        ligne = ligne.trimmed();
        if (numero == 1 && ligne.startsWith(QChar(0xFEFF)))
            ligne = ligne.mid(1).trimmed();
        if (ligne.isEmpty() || ligne.startsWith(u'#'))
            continue;
        const QChar separateur = ligne.contains(u';') ? u';' : u',';
        const QList<QStringView> champs = ligne.split(separateur);
        std::optional<double> lat, lon, alt;
        if (champs.size() == 2 || champs.size() == 3) {
            lat = nombre_fini(champs[0]);
            lon = nombre_fini(champs[1]);
            if (champs.size() == 3)
                alt = nombre_fini(champs[2]);
        }
        const bool lue = lat && lon && (champs.size() == 2 || alt);
        if (!lue && premiere) {
            premiere = false;
            continue; // the header
        }
        premiere = false;
        if (!lue) {
            return {std::nullopt,
                    refus_itineraire(chemin, numero,
                                     texte_fr_en("ligne illisible, attendu lat,lon ou lat,lon,alt en degrés "
                                                 "décimaux et mètres",
                                                 "line does not parse, expected lat,lon or lat,lon,alt in "
                                                 "decimal degrees and metres"))};
        }
        if (const auto hors = hors_du_globe(*lat, *lon))
            return {std::nullopt, refus_itineraire(chemin, numero, *hors)};
        if (const auto haute = alt ? altitude_refusee(*alt) : std::nullopt)
            return {std::nullopt, refus_itineraire(chemin, numero, *haute)};
        lu.points.push_back({*lat, *lon, alt, std::nullopt});
    }
    if (lu.points.empty())
        return {std::nullopt, refus_itineraire(chemin, 0, texte_fr_en("aucun point", "no point"))};
    return {std::move(lu), {}};
}
