#include "gabarits_config.h"

#include "langue_texte.h"
#include "trames_gnss.h"

#include <QSettings>

#include <algorithm>

namespace {

QString texte_faute(Faute_gabarit f) {
    switch (f) {
    case Faute_gabarit::vide:
        return texte_fr_en("rien entre $ et *", "nothing between $ and *");
    case Faute_gabarit::inconnue:
        return texte_fr_en("paramètre inconnu", "unknown placeholder");
    case Faute_gabarit::non_fermee:
        return texte_fr_en("accolade non fermée", "unclosed brace");
    case Faute_gabarit::accolade_seule:
        return texte_fr_en("accolade fermante sans ouvrante", "closing brace without an opening one");
    case Faute_gabarit::interdit:
        return texte_fr_en("caractère interdit (*, $, !, CR ou LF)",
                           "forbidden character (*, $, !, CR or LF)");
    case Faute_gabarit::hors_ascii:
        return texte_fr_en("caractère hors de l'ASCII imprimable", "character outside printable ASCII");
    case Faute_gabarit::format_refuse:
        return texte_fr_en("format refusé, attendu un chiffre de décimales sur une valeur numérique",
                           "format refused, expected one digit of decimals on a numeric value");
    }
    return {};
}

const QString groupe_gabarits = QStringLiteral("custom");

} // namespace

std::variant<Gabarit, QString> lire_gabarit_texte(const QString& texte) {
    // One byte a character: anything beyond ASCII becomes a byte the reader refuses where it is.
    std::string octets;
    octets.reserve(static_cast<size_t>(texte.size()));
    for (const QChar c : texte)
        octets += c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '\x80';
    std::variant<Gabarit, Refus_gabarit> lu = lire_gabarit(octets);
    if (Gabarit* g = std::get_if<Gabarit>(&lu))
        return std::move(*g);
    const Refus_gabarit& r = std::get<Refus_gabarit>(lu);
    return texte_fr_en("modèle « %1 » refusé au caractère %2 : %3",
                       "template \"%1\" refused at character %2: %3")
        .arg(texte)
        .arg(r.position)
        .arg(texte_faute(r.faute));
}

QString avertissement_gabarit(const Gabarit& g) {
    if (g.longueur_max <= longueur_max_nmea)
        return {};
    return texte_fr_en("modèle « %1 » : jusqu'à %2 caractères, au-delà des 82 de NMEA 0183",
                       "template \"%1\": up to %2 characters, beyond NMEA 0183's 82")
        .arg(QString::fromLatin1(g.source))
        .arg(g.longueur_max);
}

QString texte_gabarits(const std::vector<Gabarit>& gabarits) {
    QStringList lignes;
    for (const Gabarit& g : gabarits)
        lignes << QString::fromLatin1(g.source);
    return lignes.join('\n');
}

bool poser_gabarits(std::vector<Gabarit>& gabarits, const QString& texte) {
    std::vector<Gabarit> lus;
    if (!texte.isEmpty()) {
        for (const QString& ligne : texte.split('\n')) {
            std::variant<Gabarit, QString> g = lire_gabarit_texte(ligne);
            if (!std::holds_alternative<Gabarit>(g))
                return false;
            lus.push_back(std::move(std::get<Gabarit>(g)));
        }
    }
    gabarits = std::move(lus);
    return true;
}

QStringList lire_gabarits_ini(const QSettings& ini, std::vector<Gabarit>& gabarits) {
    QStringList refus;
    QStringList cles;
    for (const QString& cle : ini.allKeys()) {
        if (cle.startsWith(groupe_gabarits + '/'))
            cles << cle;
    }
    const auto numero = [](const QString& cle) { return cle.section('/', 1).toLongLong(); };
    std::stable_sort(cles.begin(), cles.end(),
                     [&](const QString& a, const QString& b) { return numero(a) < numero(b); });
    std::vector<Gabarit> lus;
    for (const QString& cle : cles) {
        // A template written by hand without quotes and with commas comes back as a list.
        const QVariant brut = ini.value(cle);
        const QString v =
            brut.typeId() == QMetaType::QStringList ? brut.toStringList().join(',') : brut.toString();
        std::variant<Gabarit, QString> g = lire_gabarit_texte(v);
        if (std::holds_alternative<Gabarit>(g))
            lus.push_back(std::move(std::get<Gabarit>(g)));
        else
            refus << QStringLiteral("[custom] %1 : %2").arg(cle.section('/', 1), std::get<QString>(g));
    }
    gabarits = std::move(lus);
    return refus;
}

void ecrire_gabarits_ini(QSettings& ini, const std::vector<Gabarit>& gabarits) {
    ini.remove(groupe_gabarits);
    for (size_t i = 0; i < gabarits.size(); ++i)
        ini.setValue(groupe_gabarits + '/' + QString::number(i + 1), QString::fromLatin1(gabarits[i].source));
}
