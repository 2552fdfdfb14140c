#include "choix_recepteur.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// A whole number of decimal digits within [0, maximum].
bool entier(const QString& v, int32_t maximum, int32_t& cible) {
    static const QRegularExpression forme(QStringLiteral("^[0-9]{1,9}$"));
    if (!forme.match(v).hasMatch() || v.toInt() > maximum)
        return false;
    cible = v.toInt();
    return true;
}

bool drapeau(const QString& v, bool& cible) {
    if (v != QLatin1String("on") && v != QLatin1String("off"))
        return false;
    cible = v == QLatin1String("on");
    return true;
}

QString oui_non(bool v) {
    return v ? QStringLiteral("on") : QStringLiteral("off");
}

constexpr int32_t tous_les_max = 100000; // every N sentences
constexpr int32_t retard_max_ms = 10000;

struct Nom_trame {
    const char* nom;
    bool Trames_gnss::*champ;
};
constexpr Nom_trame trames_gnss[] = {
    {"GSA", &Trames_gnss::GSA},
    {"GSV", &Trames_gnss::GSV},
    {"GLL", &Trames_gnss::GLL},
    {"ZDA", &Trames_gnss::ZDA},
};

} // namespace

bool poser_trame_gnss(Trames_gnss& t, const QString& nom, bool valeur) {
    for (const Nom_trame& n : trames_gnss) {
        if (nom == QLatin1String(n.nom)) {
            t.*n.champ = valeur;
            return true;
        }
    }
    return false;
}

QString texte_trames_gnss(const Trames_gnss& t) {
    QStringList noms;
    for (const Nom_trame& n : trames_gnss) {
        if (t.*n.champ)
            noms << QString::fromLatin1(n.nom);
    }
    return noms.join(',');
}

const std::vector<Choix_recepteur>& choix_recepteur() {
    static const std::vector<Choix_recepteur> table{
        {"talker",
         "GP|GN",
         {"émetteur des trames : GP (GPS) ou GN (plusieurs constellations)",
          "talker of the sentences: GP (GPS) or GN (several constellations)"},
         [](const Options_sortie& o) { return QString::fromLatin1(o.talker == Talker::GN ? "GN" : "GP"); },
         [](Options_sortie& o, const QString& v) {
             if (v != QLatin1String("GP") && v != QLatin1String("GN"))
                 return false;
             o.talker = v == QLatin1String("GN") ? Talker::GN : Talker::GP;
             return true;
         }},
        {"rate",
         "1|2|5|10",
         {"positions par seconde, calées sur la seconde : 1, 2, 5 ou 10 (off : la répétition en secondes)",
          "positions per second, aligned on the second: 1, 2, 5 or 10 (off: the repetition in seconds)"},
         [](const Options_sortie& o) {
             return o.cadence > 0 ? QString::number(o.cadence) : QStringLiteral("off");
         },
         [](Options_sortie& o, const QString& v) {
             for (int32_t c : {1, 2, 5, 10}) {
                 if (v == QString::number(c)) {
                     o.cadence = c;
                     return true;
                 }
             }
             if (v != QLatin1String("off"))
                 return false;
             o.cadence = 0;
             return true;
         }},
        {"align-second",
         "",
         {"rafales calées sur le début de chaque seconde", "bursts aligned on the start of each second"},
         [](const Options_sortie& o) { return oui_non(o.aligne_seconde); },
         [](Options_sortie& o, const QString& v) { return drapeau(v, o.aligne_seconde); }},
        {"fault-nofix",
         "",
         {"défaut : fix perdu (qualité 0, statut V, mode N, sans position)",
          "fault: fix lost (quality 0, status V, mode N, no position)"},
         [](const Options_sortie& o) { return oui_non(o.defauts.fix_perdu); },
         [](Options_sortie& o, const QString& v) { return drapeau(v, o.defauts.fix_perdu); }},
        {"fault-checksum",
         "N",
         {"défaut : une somme de contrôle fausse toutes les N trames (avec --checksum=nmea), 0 à 100000",
          "fault: a bad checksum every N sentences (with --checksum=nmea), 0 to 100000"},
         [](const Options_sortie& o) { return QString::number(o.defauts.somme_fausse); },
         [](Options_sortie& o, const QString& v) { return entier(v, tous_les_max, o.defauts.somme_fausse); }},
        {"fault-cut",
         "N",
         {"défaut : une trame coupée au milieu toutes les N trames, 0 à 100000",
          "fault: a sentence cut in the middle every N sentences, 0 to 100000"},
         [](const Options_sortie& o) { return QString::number(o.defauts.coupee); },
         [](Options_sortie& o, const QString& v) { return entier(v, tous_les_max, o.defauts.coupee); }},
        {"fault-drop",
         "N",
         {"défaut : une trame sur N supprimée, 0 à 100000", "fault: one sentence in N dropped, 0 to 100000"},
         [](const Options_sortie& o) { return QString::number(o.defauts.supprimee); },
         [](Options_sortie& o, const QString& v) { return entier(v, tous_les_max, o.defauts.supprimee); }},
        {"fault-delay",
         "MS",
         {"défaut : chaque rafale retardée de MS millisecondes, 0 à 10000",
          "fault: each burst delayed by MS milliseconds, 0 to 10000"},
         [](const Options_sortie& o) { return QString::number(o.defauts.retard_ms); },
         [](Options_sortie& o, const QString& v) { return entier(v, retard_max_ms, o.defauts.retard_ms); }},
        // Only the four beyond GGA, VTG and RMC: those three are check boxes of the window.
        {"sentences",
         "",
         {"", ""},
         [](const Options_sortie& o) { return texte_trames_gnss(o.trames); },
         [](Options_sortie& o, const QString& v) {
             Trames_gnss t;
             if (!v.isEmpty()) {
                 for (const QString& nom : v.split(',')) {
                     if (!poser_trame_gnss(t, nom, true))
                         return false;
                 }
             }
             o.trames = t;
             return true;
         }},
    };
    return table;
}

const Choix_recepteur* trouver_choix_recepteur(const QString& nom) {
    for (const Choix_recepteur& c : choix_recepteur()) {
        if (c.nom == nom)
            return &c;
    }
    return nullptr;
}

bool gardee_entre_seances(const Choix_recepteur& c) {
    return !c.nom.startsWith(QLatin1String("fault-"));
}
