#include "options_ciel_texte.h"

#include "almanach_yuma.h"
#include "langue_texte.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <array>
#include <cmath>

namespace {

constexpr std::array<const char*, nb_constellations> noms_constellations = {"GPS", "GLONASS", "GALILEO",
                                                                            "BEIDOU"};

QString raison(Refus_yuma r) {
    switch (r) {
    case Refus_yuma::vide:
        return texte_fr_en("aucun satellite", "no satellite");
    case Refus_yuma::ligne_inconnue:
        return texte_fr_en("ni un en-tête ni un champ YUMA", "neither a header nor a YUMA field");
    case Refus_yuma::hors_fiche:
        return texte_fr_en("champ avant le premier en-tête", "field before the first header");
    case Refus_yuma::valeur:
        return texte_fr_en("valeur illisible ou hors plage", "value unreadable or out of range");
    case Refus_yuma::double_champ:
        return texte_fr_en("champ donné deux fois", "field given twice");
    case Refus_yuma::fiche_incomplete:
        return texte_fr_en("satellite incomplet, il manque des champs",
                           "satellite incomplete, fields missing");
    case Refus_yuma::prn_double:
        return texte_fr_en("satellite déjà lu", "satellite already read");
    }
    return {};
}

} // namespace

std::optional<uint32_t> lire_constellations(const QString& v) {
    uint32_t bits = 0;
    for (const QString& nom : v.split(',')) {
        bool trouve = false;
        for (size_t k = 0; k < noms_constellations.size(); ++k) {
            if (nom.compare(QLatin1String(noms_constellations[k]), Qt::CaseInsensitive) == 0) {
                bits |= bit_constellation(static_cast<Constellation>(k));
                trouve = true;
            }
        }
        if (!trouve)
            return std::nullopt;
    }
    return bits;
}

QString texte_constellations(uint32_t constellations) {
    QStringList noms;
    for (size_t k = 0; k < noms_constellations.size(); ++k) {
        if (constellations & bit_constellation(static_cast<Constellation>(k)))
            noms << QString::fromLatin1(noms_constellations[k]);
    }
    return noms.join(',');
}

std::optional<double> lire_metres_bruit(const QString& v) {
    static const QRegularExpression forme(QStringLiteral("^[0-9]{1,4}(\\.[0-9]{1,2})?$"));
    if (!forme.match(v).hasMatch())
        return std::nullopt;
    const double m = v.toDouble();
    if (m > 1000)
        return std::nullopt;
    return m;
}

QString texte_metres_bruit(double m) {
    return QString::number(m, 'g', 7);
}

std::optional<QString> charger_almanach(const QString& chemin, Options_ciel& o) {
    if (chemin.isEmpty()) {
        o.almanach.clear();
        o.orbites_almanach.reset();
        return std::nullopt;
    }
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return texte_fr_en("almanach %1 : illisible (%2)", "almanac %1: cannot be read (%2)")
            .arg(chemin, f.errorString());
    const QByteArray octets = f.readAll();
    const Almanach_yuma a =
        lire_almanach_yuma(std::string_view(octets.constData(), static_cast<size_t>(octets.size())));
    if (a.erreur)
        return texte_fr_en("almanach %1, ligne %2 : %3, pas du YUMA", "almanac %1, line %2: %3, not YUMA")
            .arg(chemin)
            .arg(a.erreur->ligne)
            .arg(raison(a.erreur->refus));
    o.almanach = chemin.toStdString();
    o.orbites_almanach = std::make_shared<const std::vector<Orbite>>(a.orbites);
    return std::nullopt;
}
