// CSV: "lat,lon" or "lat,lon,alt" a line, in decimal degrees and metres, a comma or a semicolon
// between them. Blank lines and lines starting with '#' are skipped, and so is a first line that
// does not read as numbers (a header). Lines of ASCII are read from their bytes.
#include "langue_texte.h"
#include "lecture_itineraire.h"
#include "refus_itineraire.h"

#include <QByteArrayView>
#include <QStringView>

namespace {

struct Ligne_lue {
    bool vide = false; // blank or a comment
    std::optional<double> lat, lon, alt;
    bool lue = false;
};

template <typename Texte, typename Car> Ligne_lue lire_champs(Texte ligne, Car separateur) {
    Ligne_lue l;
    Texte champs[3];
    qsizetype n = 0;
    for (qsizetype debut = 0;; ++n) {
        const qsizetype fin = ligne.indexOf(separateur, debut);
        if (n < 3)
            champs[n] = ligne.sliced(debut, (fin < 0 ? ligne.size() : fin) - debut);
        if (fin < 0)
            break;
        debut = fin + 1;
    }
    ++n;
    if (n == 2 || n == 3) {
        l.lat = nombre_fini(champs[0]);
        l.lon = nombre_fini(champs[1]);
        if (n == 3)
            l.alt = nombre_fini(champs[2]);
    }
    l.lue = l.lat && l.lon && (n == 2 || l.alt);
    return l;
}

// A line that is all ASCII, read from its bytes.
Ligne_lue lire_ascii(QByteArrayView ligne) {
    ligne = ligne.trimmed();
    if (ligne.isEmpty() || ligne.front() == '#')
        return {true, {}, {}, {}, false};
    return lire_champs(ligne, ligne.contains(';') ? ';' : ',');
}

Ligne_lue lire_texte(QStringView ligne, bool premiere_du_fichier) {
    ligne = ligne.trimmed();
    if (premiere_du_fichier && ligne.startsWith(QChar(0xFEFF)))
        ligne = ligne.mid(1).trimmed();
    if (ligne.isEmpty() || ligne.startsWith(u'#'))
        return {true, {}, {}, {}, false};
    return lire_champs(ligne, ligne.contains(u';') ? u';' : u',');
}

bool ascii(QByteArrayView octets) {
    for (const char c : octets) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

Lecture_itineraire lire_csv(const QByteArray& octets, const QString& chemin) {
    Itineraire_lu lu;
    qint64 numero = 0;
    bool premiere = true;
    for (qsizetype debut = 0; debut <= octets.size();) {
        qsizetype fin = octets.indexOf('\n', debut);
        if (fin < 0)
            fin = octets.size();
        const QByteArrayView ligne(octets.constData() + debut, fin - debut);
        debut = fin + 1;
        ++numero;
        const Ligne_lue l =
            ascii(ligne) ? lire_ascii(ligne) : lire_texte(QString::fromUtf8(ligne), numero == 1);
        if (l.vide)
            continue;
        if (!l.lue && premiere) {
            premiere = false;
            continue; // the header
        }
        premiere = false;
        if (!l.lue) {
            return {std::nullopt,
                    refus_itineraire(chemin, numero,
                                     texte_fr_en("ligne illisible, attendu lat,lon ou lat,lon,alt en degrés "
                                                 "décimaux et mètres",
                                                 "line does not parse, expected lat,lon or lat,lon,alt in "
                                                 "decimal degrees and metres"))};
        }
        if (const auto hors = hors_du_globe(*l.lat, *l.lon))
            return {std::nullopt, refus_itineraire(chemin, numero, *hors)};
        if (const auto haute = l.alt ? altitude_refusee(*l.alt) : std::nullopt)
            return {std::nullopt, refus_itineraire(chemin, numero, *haute)};
        lu.points.push_back({*l.lat, *l.lon, l.alt, std::nullopt});
    }
    if (lu.points.empty())
        return {std::nullopt, refus_itineraire(chemin, 0, texte_fr_en("aucun point", "no point"))};
    return {std::move(lu), {}};
}
