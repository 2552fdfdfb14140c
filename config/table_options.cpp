#include "table_options.h"

#include "formes_valeurs.h"
#include "gabarits_config.h"
#include "options_ciel_texte.h"
#include "options_sorties.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

QString oui_non(bool v) {
    return v ? QStringLiteral("on") : QStringLiteral("off");
}

bool drapeau(const QString& v) {
    return v == QLatin1String("on");
}

// The standard receiver: NMEA checksum, UTC, today's date, the ellipsoid; unticked, those go back
// to their defaults. First in the table, so that the options after it, read from the file or the
// command line, win over what it implies.
void poser_standard(Options_sortie& o, bool standard) {
    o.standard = standard;
    o.somme = standard ? Somme_controle::NMEA : Somme_controle::CS;
    o.heure_utc = standard;
    o.date_du_jour = standard;
    o.mouvement = standard ? Mouvement::ellipsoide : Mouvement::plat;
}

struct Nom_trame {
    const char* nom;
    bool Trames_gnss::*champ;
};
constexpr Nom_trame trames_gnss[] = {
    {"GSA", &Trames_gnss::GSA}, {"GSV", &Trames_gnss::GSV}, {"GLL", &Trames_gnss::GLL},
    {"ZDA", &Trames_gnss::ZDA}, {"HDT", &Trames_gnss::HDT}, {"GST", &Trames_gnss::GST},
    {"GNS", &Trames_gnss::GNS}, {"TXT", &Trames_gnss::TXT},
};

// The sentence check boxes of the window, in their order.
struct Case_trame {
    const char* nom;
    std::optional<bool> Prereglages::*champ;
};
constexpr Case_trame cases_trames[] = {
    {"GGA", &Prereglages::gga},
    {"VTG", &Prereglages::vtg},
    {"RMC", &Prereglages::rmc},
};

Trames_gnss toutes_les_trames() {
    Trames_gnss t;
    for (const Nom_trame& n : trames_gnss)
        t.*n.champ = true;
    return t;
}

QString aide_trames() {
    QStringList cases;
    for (const Case_trame& c : cases_trames)
        cases << QString::fromLatin1(c.nom);
    return texte_fr_en("trames émises, une liste séparée par des virgules de %1 (les cases) et de %2",
                       "sentences sent, a comma-separated list of %1 (the check boxes) and of %2")
        .arg(cases.join(','), texte_trames_gnss(toutes_les_trames()));
}

// The three check boxes as presets and the others as options: all are named, the others off.
Refus lire_trames(const Option& option, const QString& v, Reglages& r) {
    Prereglages& p = r.champs;
    for (const Case_trame& c : cases_trames)
        p.*c.champ = false;
    r.options.trames = {};
    for (const QString& nom : v.split(',')) {
        const Case_trame* trouvee = nullptr;
        for (const Case_trame& c : cases_trames) {
            if (nom == QLatin1String(c.nom))
                trouvee = &c;
        }
        if (trouvee)
            p.*trouvee->champ = true;
        else if (!poser_trame_gnss(r.options.trames, nom, true))
            return texte_refus(option, v);
    }
    r.trames_imposees = true;
    return {};
}

Refus lire_position_ligne(const Option& option, const QString& v, std::optional<Position_dms>& cible,
                          int32_t degres_max, char positif, char negatif) {
    cible = lire_position(v, degres_max, positif, negatif);
    if (!cible)
        return texte_refus(option, v);
    return {};
}

Refus lire_sortie_ligne(const Option& option, const QString& v, Reglages& r) {
    if (!lire_option_sortie(option.nom, v, r.sorties))
        return texte_refus(option, v);
    return {};
}

QString nombre(const std::optional<int32_t>& v) {
    return v ? QString::number(*v) : QString();
}

// What lire_position() reads back.
QString texte_position(const std::optional<Position_dms>& p) {
    if (!p)
        return {};
    return QStringLiteral("%1:%2:%3.%4%5")
        .arg(p->degres)
        .arg(p->minutes, 2, 10, QChar('0'))
        .arg(p->secondes, 2, 10, QChar('0'))
        .arg(p->s100, 2, 10, QChar('0'))
        .arg(QChar::fromLatin1(p->hemisphere));
}

QString texte_cap(const Reglages& r) {
    if (!r.champs.route)
        return {};
    return QStringLiteral("%1.%2").arg(*r.champs.route).arg(r.champs.route_10.value_or(0) / 10);
}

// What lire_duree_ms() reads back, without trailing zeros.
QString texte_duree(const std::optional<int64_t>& ms) {
    if (!ms)
        return {};
    QString t = QString::number(*ms / 1000);
    if (const int64_t reste = *ms % 1000) {
        QString decimales = QStringLiteral("%1").arg(reste, 3, 10, QChar('0'));
        while (decimales.endsWith('0'))
            decimales.chop(1);
        t += '.' + decimales;
    }
    return t;
}

// All the sentences sent, in the order --help gives them; nothing for the three check boxes alone.
QString texte_trames_ligne(const Reglages& r) {
    const Trames_gnss& t = r.options.trames;
    const std::pair<const char*, bool> toutes[] = {{"GGA", r.champs.gga.value_or(true)},
                                                   {"GSA", t.GSA},
                                                   {"GSV", t.GSV},
                                                   {"VTG", r.champs.vtg.value_or(true)},
                                                   {"RMC", r.champs.rmc.value_or(true)},
                                                   {"GLL", t.GLL},
                                                   {"ZDA", t.ZDA}};
    QStringList noms;
    for (const auto& [nom, active] : toutes) {
        if (active)
            noms << QString::fromLatin1(nom);
    }
    const QString texte = noms.join(',');
    return texte == QLatin1String("GGA,VTG,RMC") ? QString() : texte;
}

// "2.5" for 2500, "5" for 5000: what lire_duree_ms() reads back.
QString texte_milliemes(int64_t m) {
    return texte_duree(m);
}

// "hh:mm:ss" as milliseconds of the day.
std::optional<int64_t> lire_heure_jour(const QString& v) {
    static const QRegularExpression forme(QStringLiteral("^([01][0-9]|2[0-3]):([0-5][0-9]):([0-5][0-9])$"));
    const QRegularExpressionMatch m = forme.match(v);
    if (!m.hasMatch())
        return {};
    return ((m.captured(1).toLongLong() * 60 + m.captured(2).toLongLong()) * 60 +
            m.captured(3).toLongLong()) *
           1000;
}

// What lire_heure_jour() reads back.
QString texte_heure_jour(const std::optional<int64_t>& ms) {
    if (!ms)
        return {};
    const int64_t s = *ms / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QChar('0'))
        .arg(s / 60 % 60, 2, 10, QChar('0'))
        .arg(s % 60, 2, 10, QChar('0'));
}

constexpr int64_t acceleration_min = 100, acceleration_max = 1'000'000; // x 1000
constexpr int64_t ecart_max_rejeu_ms = 86'400'000;

// A decimal number of digits and at most one point, within [min, max].
std::optional<double> lire_decimal(const QString& v, double min, double max) {
    static const QRegularExpression forme(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    if (!forme.match(v).hasMatch())
        return std::nullopt;
    const double d = v.toDouble();
    if (d < min || d > max)
        return std::nullopt;
    return d;
}

constexpr int32_t tous_les_max = 100000; // a fault every N sentences
constexpr int32_t retard_max_ms = 10000;
const QString section_options = QStringLiteral("options");
const QString section_sorties = QStringLiteral("outputs");
const QString section_route = QStringLiteral("route");
const QString ecoute_tcp_defaut = QStringLiteral("127.0.0.1:10110");

std::vector<Option> construire_table() {
    const Reglages_sorties sorties_defaut;
    return {
        {.nom = "standard",
         .genre = Genre::drapeau,
         .aide = {"récepteur NMEA standard : --checksum=nmea --time=utc --date=today --motion=ellipsoid, "
                  "variation magnétique inconnue sauf --magvar ; une option donnée en plus l'emporte",
                  "standard NMEA receiver: --checksum=nmea --time=utc --date=today --motion=ellipsoid, "
                  "magnetic variation unknown unless --magvar; an option given as well wins"},
         .defaut = "off",
         .section = section_options,
         .cle = "standard",
         .en_cours = true,
         .place_menu = 1,
         .texte = [](const Options_sortie& o) { return oui_non(o.standard); },
         .poser =
             [](Options_sortie& o, const QString& v) {
                 poser_standard(o, drapeau(v));
                 return true;
             }},
        {.nom = "motion",
         .genre = Genre::choix,
         .aide = {"mouvement : flat (une minute de longitude par mille nautique à toute latitude) ou "
                  "ellipsoid (loxodromie sur l'ellipsoïde WGS84)",
                  "motion: flat (one minute of longitude per nautical mile at every latitude) or ellipsoid "
                  "(rhumb line on the WGS84 ellipsoid)"},
         .choix = {"flat", "ellipsoid"},
         .defaut = "flat",
         .section = section_options,
         .cle = "motion",
         .en_cours = true,
         .place_menu = 5,
         .texte = [](const Options_sortie& o) -> QString {
             return o.mouvement == Mouvement::ellipsoide ? "ellipsoid" : "flat";
         },
         .poser =
             [](Options_sortie& o, const QString& v) {
                 o.mouvement = v == QLatin1String("ellipsoid") ? Mouvement::ellipsoide : Mouvement::plat;
                 return true;
             }},
        // Given on the command line only.
        {.nom = "magvar",
         .nom_valeur = {"DEG[E|W]", "DEG[E|W]"},
         .aide = {"variation magnétique en degrés, 0 à 180 avec une décimale au plus, puis E ou W (1.6W), "
                  "dans RMC ; la route magnétique de VTG en est corrigée",
                  "magnetic variation in degrees, 0 to 180 with one decimal at most, then E or W (1.6W), in "
                  "RMC; VTG's magnetic track is corrected by it"},
         .texte = [](const Options_sortie& o) { return texte_variation(o.variation_dixiemes); },
         .poser =
             [](Options_sortie& o, const QString& v) {
                 const std::optional<int32_t> d = lire_variation(v);
                 if (d)
                     o.variation_dixiemes = d;
                 return d.has_value();
             }},
        {.nom = "checksum",
         .genre = Genre::choix,
         .aide = {"somme de contrôle : cs (le texte *CS) ou nmea (deux chiffres hexadécimaux)",
                  "checksum: cs (the text *CS) or nmea (two hexadecimal digits)"},
         .choix = {"cs", "nmea"},
         .defaut = "cs",
         .section = section_options,
         .cle = "checksum",
         .en_cours = true,
         .place_menu = 2,
         .texte = [](const Options_sortie& o) -> QString {
             return o.somme == Somme_controle::NMEA ? "nmea" : "cs";
         },
         .poser =
             [](Options_sortie& o, const QString& v) {
                 o.somme = v == QLatin1String("nmea") ? Somme_controle::NMEA : Somme_controle::CS;
                 return true;
             }},
        {.nom = "time",
         .genre = Genre::choix,
         .aide = {"heure des trames : local ou utc", "time of the sentences: local or utc"},
         .choix = {"local", "utc"},
         .defaut = "local",
         .section = section_options,
         .cle = "time",
         .en_cours = true,
         .place_menu = 3,
         .texte = [](const Options_sortie& o) -> QString { return o.heure_utc ? "utc" : "local"; },
         .poser =
             [](Options_sortie& o, const QString& v) {
                 o.heure_utc = v == QLatin1String("utc");
                 return true;
             }},
        {.nom = "date",
         .genre = Genre::choix,
         .aide = {"date des trames : fields (les champs jour, mois, année) ou today",
                  "date of the sentences: fields (the day, month, year fields) or today"},
         .choix = {"fields", "today"},
         .defaut = "fields",
         .section = section_options,
         .cle = "date",
         .en_cours = true,
         .place_menu = 4,
         .texte = [](const Options_sortie& o) -> QString { return o.date_du_jour ? "today" : "fields"; },
         .poser =
             [](Options_sortie& o, const QString& v) {
                 o.date_du_jour = v == QLatin1String("today");
                 return true;
             }},

        // The sky: fixed, or from orbits; and the position's error.
        {.nom = "sky",
         .genre = Genre::choix,
         .aide = {"ciel : fixed (les satellites de toujours) ou orbits (satellites sur leurs orbites, DOP de "
                  "leur géométrie)",
                  "sky: fixed (the usual satellites) or orbits (satellites on their orbits, DOPs from their "
                  "geometry)"},
         .choix = {"fixed", "orbits"},
         .defaut = "fixed",
         .section = section_options,
         .cle = "sky",
         .texte = [](const Options_sortie& o) -> QString { return o.ciel.orbites ? "orbits" : "fixed"; },
         .poser =
             [](Options_sortie& o, const QString& v) {
                 o.ciel.orbites = v == QLatin1String("orbits");
                 return true;
             }},
        {.nom = "gnss",
         .nom_valeur = {"GPS,GLONASS,GALILEO,BEIDOU", "GPS,GLONASS,GALILEO,BEIDOU"},
         .aide = {"constellations du ciel d'orbites, une liste séparée par des virgules",
                  "constellations of the sky from orbits, a comma-separated list"},
         .defaut = "GPS",
         .section = section_options,
         .cle = "gnss",
         .texte = [](const Options_sortie& o) { return texte_constellations(o.ciel.constellations); },
         .poser =
             [](Options_sortie& o, const QString& v) {
                 const std::optional<uint32_t> c = lire_constellations(v);
                 if (c)
                     o.ciel.constellations = *c;
                 return c.has_value();
             }},
        {.nom = "almanac",
         .nom_valeur = {"FICHIER", "FILE"},
         .aide = {"un almanach GPS au format YUMA à la place des orbites GPS intégrées",
                  "a GPS almanac in YUMA format in place of the built-in GPS orbits"},
         .defaut = "",
         .section = section_options,
         .cle = "almanac",
         .texte = [](const Options_sortie& o) { return QString::fromStdString(o.ciel.almanach); },
         .poser = [](Options_sortie& o, const QString& v) { return !charger_almanach(v, o.ciel); },
         // On the command line, a refusal names the file's line.
         .lire_ligne = [](const Option& option, const QString& v, Reglages& r) -> Refus {
             if (std::optional<QString> refus = charger_almanach(v, r.options.ciel))
                 return refus;
             r.imposees.insert(option.nom);
             return {};
         },
         .chemin_fichier = true},
        {.nom = "elevation-mask",
         .genre = Genre::entier,
         .nom_valeur = {"DEG", "DEG"},
         .aide = {"masque d'élévation en degrés, 0 à 89 : plus bas, un satellite n'est pas en vue",
                  "elevation mask in degrees, 0 to 89: below it a satellite is not in view"},
         .max = 89,
         .defaut = "5",
         .section = section_options,
         .cle = "elevation-mask",
         .texte = [](const Options_sortie& o) { return QString::number(o.ciel.masque_deg); },
         .poser =
             [](Options_sortie& o, const QString& v) {
                 o.ciel.masque_deg = v.toInt();
                 return true;
             }},
        {.nom = "noise",
         .nom_valeur = {"M", "M"},
         .aide = {"erreur de position : écart type en mètres au nord et à l'est (1,5 fois en altitude), 0 à "
                  "1000, deux décimales au plus ; 0 : aucune",
                  "position error: standard deviation in metres north and east (1.5 times in altitude), 0 to "
                  "1000, two decimals at most; 0: none"},
         .defaut = "0",
         .section = section_options,
         .cle = "noise",
         .en_cours = true,
         .texte = [](const Options_sortie& o) { return texte_metres_bruit(o.ciel.bruit_m); },
         .poser =
             [](Options_sortie& o, const QString& v) {
                 const std::optional<double> m = lire_metres_bruit(v);
                 if (m)
                     o.ciel.bruit_m = *m;
                 return m.has_value();
             }},
        {.nom = "noise-tau",
         .genre = Genre::entier,
         .nom_valeur = {"S", "S"},
         .aide =
             {"temps de corrélation de l'erreur en secondes, 0 à 86400 (0 : indépendante à chaque rafale)",
              "correlation time of the error in seconds, 0 to 86400 (0: independent at each burst)"},
         .max = 86400,
         .defaut = "30",
         .section = section_options,
         .cle = "noise-tau",
         .texte = [](const Options_sortie& o) { return QString::number(o.ciel.bruit_tau_s); },
         .poser =
             [](Options_sortie& o, const QString& v) {
                 o.ciel.bruit_tau_s = v.toInt();
                 return true;
             }},
        {.nom = "noise-seed",
         .genre = Genre::entier,
         .nom_valeur = {"N", "N"},
         .aide = {"graine de l'erreur, 1 à 999999999 pour refaire les mêmes octets (0 : une autre à chaque "
                  "séance)",
                  "seed of the error, 1 to 999999999 to get the same bytes again (0: another at each run)"},
         .max = 999'999'999,
         .defaut = "0",
         .section = section_options,
         .cle = "noise-seed",
         .texte = [](const Options_sortie& o) { return QString::number(o.ciel.bruit_graine); },
         .poser =
             [](Options_sortie& o, const QString& v) {
                 o.ciel.bruit_graine = static_cast<uint32_t>(v.toInt());
                 return true;
             }},

        // The outputs besides the serial port: on the command line, each one named is on with that
        // value for this run; in the file, each one is a switch and its address.
        {.nom = "pty",
         .nom_valeur = {"CHEMIN", "PATH"},
         .aide = {"le chemin du lien vers le port série virtuel (sans valeur : gps-virtuel)",
                  "the path of the link to the virtual serial port (without a value: gps-virtuel)"},
         .defaut = sorties_defaut.chemin_pty,
         .valeur_facultative = true,
         .en_cours = true,
         .lire_ligne = lire_sortie_ligne,
         .texte_ligne = [](const Reglages& r) { return r.sorties.pty.value_or(QString()); }},
        {.nom = "tcp",
         .nom_valeur = {"[ADRESSE:]PORT", "[ADDRESS:]PORT"},
         .aide = {"l'adresse IP et le port 1 à 65535 où le serveur TCP écoute (sans valeur : "
                  "127.0.0.1:10110 ; 0.0.0.0 expose le flux au réseau)",
                  "the IP address and the port 1 to 65535 the TCP server listens on (without a value: "
                  "127.0.0.1:10110; 0.0.0.0 exposes the stream to the network)"},
         .defaut = ecoute_tcp_defaut,
         .valeur_facultative = true,
         .en_cours = true,
         .lire_ligne = lire_sortie_ligne,
         .texte_ligne =
             [](const Reglages& r) {
                 return r.sorties.tcp ? ecrire_adresse_port(r.sorties.tcp->adresse, r.sorties.tcp->port)
                                      : QString();
             }},
        {.nom = "udp",
         .nom_valeur = {"HÔTE:PORT", "HOST:PORT"},
         .aide = {"l'hôte et le port 1 à 65535 où envoyer un datagramme par trame (diffusion et "
                  "multidiffusion acceptées)",
                  "the host and the port 1 to 65535 to send one datagram per sentence to (broadcast and "
                  "multicast accepted)"},
         .en_cours = true,
         .lire_ligne = lire_sortie_ligne,
         .texte_ligne =
             [](const Reglages& r) {
                 return r.sorties.udp ? ecrire_adresse_port(r.sorties.udp->adresse, r.sorties.udp->port)
                                      : QString();
             }},
        {.genre = Genre::drapeau,
         .defaut = "off",
         .section = section_sorties,
         .cle = "pty",
         .en_cours = true,
         .texte_sorties = [](const Reglages_sorties& r) { return oui_non(r.pty); },
         .poser_sorties =
             [](Reglages_sorties& r, const QString& v) {
                 r.pty = drapeau(v);
                 return true;
             }},
        {.defaut = sorties_defaut.chemin_pty,
         .section = section_sorties,
         .cle = "pty_link",
         .en_cours = true,
         .texte_sorties = [](const Reglages_sorties& r) { return r.chemin_pty; },
         .poser_sorties =
             [](Reglages_sorties& r, const QString& v) {
                 if (v.isEmpty() || v.contains(QChar(0)))
                     return false;
                 r.chemin_pty = v;
                 return true;
             }},
        {.genre = Genre::drapeau,
         .defaut = "off",
         .section = section_sorties,
         .cle = "tcp",
         .en_cours = true,
         .texte_sorties = [](const Reglages_sorties& r) { return oui_non(r.tcp); },
         .poser_sorties =
             [](Reglages_sorties& r, const QString& v) {
                 r.tcp = drapeau(v);
                 return true;
             }},
        {.defaut = ecoute_tcp_defaut,
         .section = section_sorties,
         .cle = "tcp_listen",
         .en_cours = true,
         .texte_sorties =
             [](const Reglages_sorties& r) { return ecrire_adresse_port(r.adresse_tcp, r.port_tcp); },
         .poser_sorties =
             [](Reglages_sorties& r, const QString& v) {
                 const std::optional<Adresse_port> a = lire_ecoute_tcp(v);
                 if (a) {
                     r.adresse_tcp = a->adresse;
                     r.port_tcp = a->port;
                 }
                 return a.has_value();
             }},
        {.genre = Genre::drapeau,
         .defaut = "off",
         .section = section_sorties,
         .cle = "udp",
         .en_cours = true,
         .texte_sorties = [](const Reglages_sorties& r) { return oui_non(r.udp); },
         .poser_sorties =
             [](Reglages_sorties& r, const QString& v) {
                 r.udp = drapeau(v);
                 return true;
             }},
        {.defaut = ecrire_adresse_port(sorties_defaut.hote_udp, sorties_defaut.port_udp),
         .section = section_sorties,
         .cle = "udp_destination",
         .en_cours = true,
         .texte_sorties =
             [](const Reglages_sorties& r) { return ecrire_adresse_port(r.hote_udp, r.port_udp); },
         .poser_sorties =
             [](Reglages_sorties& r, const QString& v) {
                 const std::optional<Adresse_port> a = lire_destination_udp(v);
                 if (a) {
                     r.hote_udp = a->adresse;
                     r.port_udp = a->port;
                 }
                 return a.has_value();
             }},

        // The receiver: talker, rate, alignment, faults (the Receiver dialog).
        {.nom = "talker",
         .nom_valeur = {"GP|GN", "GP|GN"},
         .aide = {"émetteur des trames : GP (GPS) ou GN (plusieurs constellations)",
                  "talker of the sentences: GP (GPS) or GN (several constellations)"},
         .defaut = "GP",
         .section = section_options,
         .cle = "talker",
         .en_cours = true,
         .texte = [](const Options_sortie& o) -> QString { return o.talker == Talker::GN ? "GN" : "GP"; },
         .poser =
             [](Options_sortie& o, const QString& v) {
                 if (v != QLatin1String("GP") && v != QLatin1String("GN"))
                     return false;
                 o.talker = v == QLatin1String("GN") ? Talker::GN : Talker::GP;
                 return true;
             }},
        {.nom = "rate",
         .nom_valeur = {"1|2|5|10", "1|2|5|10"},
         .aide = {"positions par seconde, calées sur la seconde : 1, 2, 5 ou 10 (off : la répétition en "
                  "secondes)",
                  "positions per second, aligned on the second: 1, 2, 5 or 10 (off: the repetition in "
                  "seconds)"},
         .defaut = "off",
         .section = section_options,
         .cle = "rate",
         .en_cours = true,
         .texte =
             [](const Options_sortie& o) {
                 return o.cadence > 0 ? QString::number(o.cadence) : QStringLiteral("off");
             },
         .poser =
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
        {.nom = "align-second",
         .genre = Genre::drapeau,
         .aide = {"rafales calées sur le début de chaque seconde",
                  "bursts aligned on the start of each second"},
         .defaut = "off",
         .section = section_options,
         .cle = "align-second",
         .en_cours = true,
         .texte = [](const Options_sortie& o) { return oui_non(o.aligne_seconde); },
         .poser =
             [](Options_sortie& o, const QString& v) {
                 o.aligne_seconde = drapeau(v);
                 return true;
             }},
        {.nom = "fault-nofix",
         .genre = Genre::drapeau,
         .aide = {"défaut : fix perdu (qualité 0, statut V, mode N, sans position)",
                  "fault: fix lost (quality 0, status V, mode N, no position)"},
         .defaut = "off",
         .section = section_options,
         .cle = "fault-nofix",
         .en_cours = true,
         .gardee = false,
         .texte = [](const Options_sortie& o) { return oui_non(o.defauts.fix_perdu); },
         .poser =
             [](Options_sortie& o, const QString& v) {
                 o.defauts.fix_perdu = drapeau(v);
                 return true;
             }},
        {.nom = "fault-checksum",
         .genre = Genre::entier,
         .nom_valeur = {"N", "N"},
         .aide = {"défaut : une somme de contrôle fausse toutes les N trames (avec --checksum=nmea), 0 à "
                  "100000",
                  "fault: a bad checksum every N sentences (with --checksum=nmea), 0 to 100000"},
         .max = tous_les_max,
         .defaut = "0",
         .section = section_options,
         .cle = "fault-checksum",
         .en_cours = true,
         .gardee = false,
         .texte = [](const Options_sortie& o) { return QString::number(o.defauts.somme_fausse); },
         .poser =
             [](Options_sortie& o, const QString& v) {
                 o.defauts.somme_fausse = v.toInt();
                 return true;
             }},
        {.nom = "fault-cut",
         .genre = Genre::entier,
         .nom_valeur = {"N", "N"},
         .aide = {"défaut : une trame coupée au milieu toutes les N trames, 0 à 100000",
                  "fault: a sentence cut in the middle every N sentences, 0 to 100000"},
         .max = tous_les_max,
         .defaut = "0",
         .section = section_options,
         .cle = "fault-cut",
         .en_cours = true,
         .gardee = false,
         .texte = [](const Options_sortie& o) { return QString::number(o.defauts.coupee); },
         .poser =
             [](Options_sortie& o, const QString& v) {
                 o.defauts.coupee = v.toInt();
                 return true;
             }},
        {.nom = "fault-drop",
         .genre = Genre::entier,
         .nom_valeur = {"N", "N"},
         .aide = {"défaut : une trame sur N supprimée, 0 à 100000",
                  "fault: one sentence in N dropped, 0 to 100000"},
         .max = tous_les_max,
         .defaut = "0",
         .section = section_options,
         .cle = "fault-drop",
         .en_cours = true,
         .gardee = false,
         .texte = [](const Options_sortie& o) { return QString::number(o.defauts.supprimee); },
         .poser =
             [](Options_sortie& o, const QString& v) {
                 o.defauts.supprimee = v.toInt();
                 return true;
             }},
        {.nom = "fault-delay",
         .genre = Genre::entier,
         .nom_valeur = {"MS", "MS"},
         .aide = {"défaut : chaque rafale retardée de MS millisecondes, 0 à 10000",
                  "fault: each burst delayed by MS milliseconds, 0 to 10000"},
         .max = retard_max_ms,
         .defaut = "0",
         .section = section_options,
         .cle = "fault-delay",
         .en_cours = true,
         .gardee = false,
         .texte = [](const Options_sortie& o) { return QString::number(o.defauts.retard_ms); },
         .poser =
             [](Options_sortie& o, const QString& v) {
                 o.defauts.retard_ms = v.toInt();
                 return true;
             }},

        // Start-up: validation and the port.
        {.nom = "start",
         .genre = Genre::drapeau,
         .aide = {"valide au démarrage, comme un clic sur l'heure courante",
                  "validates at start-up, as a click on the current time"},
         .defaut = "off",
         .lire_ligne = [](const Option&, const QString&, Reglages& r) -> Refus {
             r.demarrer = true;
             return {};
         },
         .texte_ligne = [](const Reglages& r) { return r.demarrer ? QStringLiteral("on") : QString(); }},
        {.nom = "port",
         .genre = Genre::entier,
         .nom_valeur = {"1..4", "1..4"},
         .aide = {"un numéro de port de 1 à 4, à la place de RS232.cfg",
                  "a port number from 1 to 4, in place of RS232.cfg"},
         .min = 1,
         .max = 4,
         .lire_ligne = [](const Option&, const QString& v, Reglages& r) -> Refus {
             r.port = v.toInt();
             return {};
         },
         .texte_ligne = [](const Reglages& r) { return nombre(r.port); }},
        {.nom = "baud",
         .genre = Genre::entier,
         .nom_valeur = {"4800|9600", "4800|9600"},
         .aide = {"4800 ou 9600, à la place de RS232.cfg", "4800 or 9600, in place of RS232.cfg"},
         .min = 4800,
         .max = 9600,
         .lire_ligne = [](const Option& option, const QString& v, Reglages& r) -> Refus {
             const int32_t baud = v.toInt();
             if (baud != 4800 && baud != 9600)
                 return texte_refus(option, QString::number(baud));
             r.vitesse_port = baud;
             return {};
         },
         .texte_ligne = [](const Reglages& r) { return nombre(r.vitesse_port); }},

        // The files of the run: simu_gps.ini and the log.
        {.nom = "no-ini",
         .genre = Genre::drapeau,
         .aide = {"ni lecture ni écriture de simu_gps.ini", "simu_gps.ini neither read nor written"},
         .defaut = "off",
         .lire_ligne = [](const Option&, const QString&, Reglages& r) -> Refus {
             r.sans_ini = true;
             return {};
         },
         .texte_ligne = [](const Reglages& r) { return r.sans_ini ? QStringLiteral("on") : QString(); }},
        {.nom = "log",
         .nom_valeur = {"CHEMIN", "PATH"},
         .aide = {"le journal dans ce fichier à la place de mesure.txt (relatif au dossier de travail)",
                  "the log in this file in place of mesure.txt (relative to the working folder)"},
         .defaut = "mesure.txt",
         .lire_ligne = [](const Option& option, const QString& v, Reglages& r) -> Refus {
             if (v.isEmpty() || v.contains(QChar(0)))
                 return texte_refus(option, v);
             r.chemin_journal = v;
             return {};
         },
         .texte_ligne = [](const Reglages& r) { return r.chemin_journal; }},
        // Scenario files: a whole run and its timeline.
        {.nom = "scenario",
         .nom_valeur = {"FICHIER", "FILE"},
         .aide = {"lit les réglages et la chronologie de ce scénario ; les options données en plus "
                  "l'emportent",
                  "reads the settings and the timeline of this scenario; the options given as well win"},
         .lire_ligne = [](const Option& option, const QString& v, Reglages& r) -> Refus {
             if (v.isEmpty() || v.contains(QChar(0)))
                 return texte_refus(option, v);
             r.chemin_scenario = QFileInfo(v).absoluteFilePath();
             return {};
         }},
        {.nom = "save-scenario",
         .nom_valeur = {"FICHIER", "FILE"},
         .aide = {"écrit les réglages en vigueur dans ce scénario et s'arrête sans émettre",
                  "writes the settings in effect to this scenario and exits without sending"},
         .lire_ligne = [](const Option& option, const QString& v, Reglages& r) -> Refus {
             if (v.isEmpty() || v.contains(QChar(0)))
                 return texte_refus(option, v);
             r.sauver_scenario = QFileInfo(v).absoluteFilePath();
             return {};
         }},

        // The presets of the window's fields.
        {.nom = "lat",
         .nom_valeur = {"dd:mm:ss.ccN", "dd:mm:ss.ccN"},
         .aide = {"latitude degrés:minutes:secondes.centièmes puis N ou S, degrés 0 à 89, minutes et "
                  "secondes 0 à 59 (45:28:12.40N)",
                  "latitude degrees:minutes:seconds.hundredths then N or S, degrees 0 to 89, minutes and "
                  "seconds 0 to 59 (45:28:12.40N)"},
         .defaut = "45:28:12.40N",
         .lire_ligne =
             [](const Option& option, const QString& v, Reglages& r) {
                 return lire_position_ligne(option, v, r.champs.latitude, 89, 'N', 'S');
             },
         .texte_ligne = [](const Reglages& r) { return texte_position(r.champs.latitude); }},
        {.nom = "lon",
         .nom_valeur = {"ddd:mm:ss.ccE", "ddd:mm:ss.ccE"},
         .aide = {"longitude degrés:minutes:secondes.centièmes puis E ou W, degrés 0 à 179, minutes et "
                  "secondes 0 à 59 (2:05:42.27E)",
                  "longitude degrees:minutes:seconds.hundredths then E or W, degrees 0 to 179, minutes and "
                  "seconds 0 to 59 (2:05:42.27E)"},
         .defaut = "2:05:42.27E",
         .lire_ligne =
             [](const Option& option, const QString& v, Reglages& r) {
                 return lire_position_ligne(option, v, r.champs.longitude, 179, 'E', 'W');
             },
         .texte_ligne = [](const Reglages& r) { return texte_position(r.champs.longitude); }},
        {.nom = "alt",
         .genre = Genre::entier,
         .nom_valeur = {"m", "m"},
         .aide = {"altitude initiale en mètres, 0 à 90000", "initial altitude in metres, 0 to 90000"},
         .max = 90000,
         .defaut = "0",
         .lire_ligne = [](const Option&, const QString& v, Reglages& r) -> Refus {
             r.champs.altitude = v.toInt();
             return {};
         },
         .texte_ligne = [](const Reglages& r) { return nombre(r.champs.altitude); }},
        {.nom = "speed",
         .genre = Genre::entier,
         .nom_valeur = {"km/h", "km/h"},
         .aide = {"vitesse horizontale en km/h, 0 à 999", "horizontal speed in km/h, 0 to 999"},
         .max = 999,
         .defaut = "0",
         .en_cours = true,
         .lire_ligne = [](const Option&, const QString& v, Reglages& r) -> Refus {
             r.champs.vitesse = v.toInt();
             return {};
         },
         .texte_ligne = [](const Reglages& r) { return nombre(r.champs.vitesse); }},
        {.nom = "climb",
         .genre = Genre::entier,
         .nom_valeur = {"m/s", "m/s"},
         .aide = {"vitesse verticale en m/s, -10 à 50", "vertical speed in m/s, -10 to 50"},
         .min = -10,
         .max = 50,
         .defaut = "0",
         .en_cours = true,
         .lire_ligne = [](const Option&, const QString& v, Reglages& r) -> Refus {
             r.champs.montee = v.toInt();
             return {};
         },
         .texte_ligne = [](const Reglages& r) { return nombre(r.champs.montee); }},
        {.nom = "heading",
         .nom_valeur = {"deg", "deg"},
         .aide = {"route en degrés avec une décimale, 0 à 359.9 (45.3)",
                  "heading in degrees with one decimal, 0 to 359.9 (45.3)"},
         .defaut = "0.0",
         .en_cours = true,
         .lire_ligne = [](const Option& option, const QString& v, Reglages& r) -> Refus {
             const std::optional<Cap> cap = lire_cap(v);
             if (!cap)
                 return texte_refus(option, v);
             r.champs.route = cap->degres;
             r.champs.route_10 = cap->dixiemes_x10;
             return {};
         },
         .texte_ligne = texte_cap},
        // The receiver status; with --sky=orbits the satellite count and HDOP are computed and
        // these two are ignored, as the window's fields are.
        {.nom = "satellites",
         .genre = Genre::entier,
         .nom_valeur = {"N", "N"},
         .aide = {"satellites utilisés, 0 à 9 (ignoré avec --sky=orbits)",
                  "satellites in use, 0 to 9 (ignored with --sky=orbits)"},
         .max = 9,
         .defaut = "4",
         .en_cours = true,
         .lire_ligne = [](const Option&, const QString& v, Reglages& r) -> Refus {
             r.champs.nb_sat = v.toInt();
             return {};
         },
         .texte_ligne = [](const Reglages& r) { return nombre(r.champs.nb_sat); }},
        {.nom = "hdop",
         .nom_valeur = {"X.Y", "X.Y"},
         .aide = {"HDOP, un chiffre, un point, un chiffre, 0.0 à 9.9 (ignoré avec --sky=orbits)",
                  "HDOP, one digit, a point, one digit, 0.0 to 9.9 (ignored with --sky=orbits)"},
         .defaut = "5.2",
         .en_cours = true,
         .lire_ligne = [](const Option& option, const QString& v, Reglages& r) -> Refus {
             const auto chiffre = [](QChar c) { return c >= '0' && c <= '9'; };
             if (v.size() != 3 || !chiffre(v[0]) || v[1] != '.' || !chiffre(v[2]))
                 return texte_refus(option, v);
             r.champs.hdop_1 = v[0].digitValue();
             r.champs.hdop_2 = v[2].digitValue();
             return {};
         },
         .texte_ligne = [](const Reglages& r) -> QString {
             if (!r.champs.hdop_1)
                 return {};
             return QStringLiteral("%1.%2").arg(*r.champs.hdop_1).arg(r.champs.hdop_2.value_or(0));
         }},
        {.nom = "fix",
         .genre = Genre::choix,
         .aide = {"position : valid (GGA qualité 1, RMC A) ou invalid (qualité 0, V)",
                  "fix: valid (GGA quality 1, RMC A) or invalid (quality 0, V)"},
         .choix = {"valid", "invalid"},
         .defaut = "valid",
         .en_cours = true,
         .lire_ligne = [](const Option&, const QString& v, Reglages& r) -> Refus {
             r.champs.position_valide = v == QLatin1String("valid");
             return {};
         },
         .texte_ligne = [](const Reglages& r) -> QString {
             if (!r.champs.position_valide)
                 return {};
             return *r.champs.position_valide ? QStringLiteral("valid") : QStringLiteral("invalid");
         }},
        {.nom = "mode",
         .genre = Genre::choix,
         .aide = {"indicateur de mode envoyé : A (autonome), D (différentiel), E (estimé) ou N (non valide)",
                  "mode indicator sent: A (autonomous), D (differential), E (estimated) or N (not valid)"},
         .choix = {"A", "D", "E", "N"},
         .defaut = "A",
         .en_cours = true,
         .lire_ligne = [](const Option&, const QString& v, Reglages& r) -> Refus {
             r.champs.mode_indicateur = static_cast<char>(v.at(0).unicode());
             return {};
         },
         .texte_ligne = [](const Reglages& r) -> QString {
             if (!r.champs.mode_indicateur)
                 return {};
             return QString(QChar::fromLatin1(*r.champs.mode_indicateur));
         }},
        {.nom = "sequence",
         .genre = Genre::entier,
         .nom_valeur = {"s", "s"},
         .aide = {"répétition des trames en secondes, 0 à 59",
                  "repetition of the sentences in seconds, 0 to 59"},
         .max = 59,
         .defaut = "1",
         .lire_ligne = [](const Option&, const QString& v, Reglages& r) -> Refus {
             r.champs.sequence = v.toInt();
             return {};
         },
         .texte_ligne = [](const Reglages& r) { return nombre(r.champs.sequence); }},
        // On the command line all the sentences, the three check boxes too; in the file and the
        // Receiver dialog the four beyond them.
        {.nom = "sentences",
         .nom_valeur = {"GGA,GSA,GSV,VTG,RMC,GLL,ZDA,HDT,GST,GNS,TXT",
                        "GGA,GSA,GSV,VTG,RMC,GLL,ZDA,HDT,GST,GNS,TXT"},
         .defaut = "",
         .section = section_options,
         .cle = "sentences",
         .en_cours = true,
         .texte = [](const Options_sortie& o) { return texte_trames_gnss(o.trames); },
         .poser =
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
             },
         .lire_ligne = lire_trames,
         .aide_composee = aide_trames,
         .texte_ligne = texte_trames_ligne},

        // A recorded log replayed in place of the simulation.
        {.nom = "replay",
         .nom_valeur = {"FICHIER", "FILE"},
         .aide = {"rejoue ce journal NMEA (- : l'entrée standard) à la place de la simulation, chaque trame "
                  "telle quelle, à son rythme",
                  "replays this NMEA log (-: standard input) in place of the simulation, each sentence as it "
                  "stands, at its own pace"},
         .lire_ligne = [](const Option& option, const QString& v, Reglages& r) -> Refus {
             if (v.isEmpty() || v.contains(QChar(0)))
                 return texte_refus(option, v);
             r.rejeu = v;
             return {};
         },
         .texte_ligne = [](const Reglages& r) { return r.rejeu; },
         .chemin_fichier = true},
        {.nom = "speedup",
         .nom_valeur = {"F", "F"},
         .aide = {"le temps enregistré (journal rejoué, temps d'une trace) F fois plus vite, 0.1 à 1000, "
                  "trois décimales au plus",
                  "recorded time (a replayed log, a track's times) F times as fast, 0.1 to 1000, three "
                  "decimals at most"},
         .defaut = "1",
         .section = section_options,
         .cle = "speedup",
         .texte = [](const Options_sortie& o) { return texte_milliemes(o.rejeu.acceleration_milliemes); },
         .poser =
             [](Options_sortie& o, const QString& v) {
                 const std::optional<int64_t> f = lire_duree_ms(v);
                 if (!f || *f < acceleration_min || *f > acceleration_max)
                     return false;
                 o.rejeu.acceleration_milliemes = static_cast<int32_t>(*f);
                 o.itineraire.suivi.acceleration = static_cast<double>(*f) / 1000;
                 return true;
             }},
        {.nom = "replay-max-gap",
         .nom_valeur = {"S", "S"},
         .aide = {"rejeu : un écart plus long que S secondes entre deux époques compte pour une seconde, "
                  "0.001 à 86400",
                  "replay: a gap longer than S seconds between two epochs counts as one second, 0.001 to "
                  "86400"},
         .defaut = "5",
         .section = section_options,
         .cle = "replay-max-gap",
         .texte = [](const Options_sortie& o) { return texte_milliemes(o.rejeu.ecart_max_ms); },
         .poser =
             [](Options_sortie& o, const QString& v) {
                 const std::optional<int64_t> ms = lire_duree_ms(v);
                 if (!ms || *ms > ecart_max_rejeu_ms)
                     return false;
                 o.rejeu.ecart_max_ms = static_cast<int32_t>(*ms);
                 return true;
             }},
        {.nom = "replay-loop",
         .genre = Genre::drapeau,
         .aide = {"rejeu : reprend au début à la fin du journal",
                  "replay: starts again at the end of the log"},
         .defaut = "off",
         .section = section_options,
         .cle = "replay-loop",
         .texte = [](const Options_sortie& o) { return oui_non(o.rejeu.boucle); },
         .poser =
             [](Options_sortie& o, const QString& v) {
                 o.rejeu.boucle = drapeau(v);
                 return true;
             }},
        {.nom = "replay-from",
         .nom_valeur = {"hh:mm:ss", "hh:mm:ss"},
         .aide = {"rejeu : à partir de la première époque à cette heure du journal ou après",
                  "replay: from the first epoch at or after this time of the log"},
         .lire_ligne = [](const Option& option, const QString& v, Reglages& r) -> Refus {
             r.rejeu_depuis_ms = lire_heure_jour(v);
             if (!r.rejeu_depuis_ms)
                 return texte_refus(option, v);
             return {};
         },
         .texte_ligne = [](const Reglages& r) { return texte_heure_jour(r.rejeu_depuis_ms); }},
        {.nom = "replay-restamp",
         .genre = Genre::drapeau,
         .aide = {"rejeu : heure et date des trames à somme juste mises à maintenant (UTC), somme recalculée",
                  "replay: time and date of the sentences with a right checksum set to now (UTC), checksum "
                  "computed again"},
         .defaut = "off",
         .section = section_options,
         .cle = "replay-restamp",
         .texte = [](const Options_sortie& o) { return oui_non(o.rejeu.restamper); },
         .poser =
             [](Options_sortie& o, const QString& v) {
                 o.rejeu.restamper = drapeau(v);
                 return true;
             }},
        {.nom = "replay-pause",
         .genre = Genre::drapeau,
         .aide = {"rejeu en pause avant l'époque suivante, comme le bouton Pause, jusqu'à la reprise",
                  "replay paused before the next epoch, as the Pause button, until resumed"},
         .defaut = "off",
         .en_cours = true,
         .gardee = false,
         .texte = [](const Options_sortie& o) { return oui_non(o.rejeu.en_pause); },
         .poser =
             [](Options_sortie& o, const QString& v) {
                 o.rejeu.en_pause = drapeau(v);
                 return true;
             }},

        {.nom = "nmea-version",
         .genre = Genre::choix,
         .aide =
             {"disposition des trames : 2.3 ou 4.11 (statut de navigation de RMC et GNS, système de GSA, "
              "signal de GSV)",
              "layout of the sentences: 2.3 or 4.11 (navigational status of RMC and GNS, system ID of GSA, "
              "signal ID of GSV)"},
         .choix = {"2.3", "4.11"},
         .defaut = "2.3",
         .section = section_options,
         .cle = "nmea-version",
         .en_cours = true,
         .texte = [](const Options_sortie& o) -> QString {
             return o.version == Version_nmea::v4_11 ? "4.11" : "2.3";
         },
         .poser =
             [](Options_sortie& o, const QString& v) {
                 o.version = v == QLatin1String("4.11") ? Version_nmea::v4_11 : Version_nmea::v2_3;
                 return true;
             }},
        // Repeatable; in the file, the [custom] group, one key a sentence.
        {.nom = "custom",
         .nom_valeur = {"MODÈLE", "TEMPLATE"},
         .aide =
             {"une trame à soi, envoyée après les autres : le texte entre $ et *, avec {time} {date} {lat} "
              "{ns} {lon} {ew} {lat_deg} {lon_deg} {alt} {speed_kn} {speed_kmh} {speed_ms} {course} {climb} "
              "{sats} {hdop} {quality} {status} {count}, {speed_kn:1} pour une décimale ; répétable",
              "a sentence of your own, sent after the others: the text between $ and *, with {time} {date} "
              "{lat} {ns} {lon} {ew} {lat_deg} {lon_deg} {alt} {speed_kn} {speed_kmh} {speed_ms} {course} "
              "{climb} {sats} {hdop} {quality} {status} {count}, {speed_kn:1} for one decimal; repeatable"},
         .repetable = true,
         .texte = [](const Options_sortie& o) { return texte_gabarits(o.gabarits); },
         .poser = [](Options_sortie& o, const QString& v) { return poser_gabarits(o.gabarits, v); },
         .lire_ligne = [](const Option& option, const QString& v, Reglages& r) -> Refus {
             std::variant<Gabarit, QString> g = lire_gabarit_texte(v);
             if (!std::holds_alternative<Gabarit>(g))
                 return texte_fr_en("option --%1 : %2", "option --%1: %2")
                     .arg(option.nom, std::get<QString>(g));
             r.options.gabarits.push_back(std::move(std::get<Gabarit>(g)));
             r.imposees.insert(option.nom);
             return {};
         }},
        {.nom = "udp-tag-blocks",
         .nom_valeur = {"450", "450"},
         .aide = {"chaque datagramme UDP précédé d'un bloc d'étiquettes \\s:SIMGPS,c:<secondes UNIX>*hh\\ ; "
                  "=450 y ajoute l'en-tête UdPbC et l'octet nul de l'IEC 61162-450",
                  "each UDP datagram preceded by a tag block \\s:SIMGPS,c:<UNIX seconds>*hh\\; =450 adds the "
                  "UdPbC header and null byte of IEC 61162-450"},
         .defaut = "on",
         .valeur_facultative = true,
         .lire_ligne = lire_sortie_ligne},
        {.genre = Genre::choix,
         .choix = {"off", "on", "450"},
         .defaut = "off",
         .section = section_sorties,
         .cle = "udp_tag_blocks",
         .en_cours = true,
         .texte_sorties = [](const Reglages_sorties& r) { return texte_blocs_udp(r.blocs_udp); },
         .poser_sorties =
             [](Reglages_sorties& r, const QString& v) {
                 const std::optional<Blocs_udp> b = lire_blocs_udp(v);
                 if (b)
                     r.blocs_udp = *b;
                 return b.has_value();
             }},

        // The route followed in place of the dead reckoning, and the run recorded; after --speed,
        // which --speedup begins with.
        {.nom = "route",
         .nom_valeur = {"FICHIER", "FILE"},
         .aide = {"suit l'itinéraire de ce fichier GPX ou CSV (lat,lon[,alt]) le long des géodésiques WGS84",
                  "follows the route of this GPX or CSV (lat,lon[,alt]) file along the WGS84 geodesics"},
         .defaut = "",
         .section = section_route,
         .cle = "file",
         .texte = [](const Options_sortie& o) { return QString::fromStdString(o.itineraire.fichier); },
         .poser =
             [](Options_sortie& o, const QString& v) {
                 if (v.contains(QChar(0)))
                     return false;
                 o.itineraire.fichier = v.toStdString();
                 return true;
             },
         .chemin_fichier = true},
        {.nom = "route-part",
         .genre = Genre::entier,
         .nom_valeur = {"N", "N"},
         .aide = {"la N-ième route ou trace du fichier GPX (1 : la première) ; 0 : la première route qui a "
                  "des points, sinon la première trace, sinon les points de passage",
                  "the N-th route or track of the GPX file (1: the first); 0: the first route that has "
                  "points, else the first track, else the waypoints"},
         .max = 1000000,
         .defaut = "0",
         .section = section_route,
         .cle = "part",
         .texte = [](const Options_sortie& o) { return QString::number(o.itineraire.partie); },
         .poser =
             [](Options_sortie& o, const QString& v) {
                 o.itineraire.partie = v.toInt();
                 return true;
             }},
        {.nom = "route-timing",
         .genre = Genre::choix,
         .aide = {"allure : speed (la vitesse saisie le long de l'itinéraire) ou times (les heures de la "
                  "trace)",
                  "pace: speed (the speed field along the route) or times (the track's own times)"},
         .choix = {"speed", "times"},
         .defaut = "speed",
         .section = section_route,
         .cle = "timing",
         .texte = [](const Options_sortie& o) -> QString {
             return o.itineraire.suivi.allure == Allure_itineraire::temps ? "times" : "speed";
         },
         .poser =
             [](Options_sortie& o, const QString& v) {
                 o.itineraire.suivi.allure =
                     v == QLatin1String("times") ? Allure_itineraire::temps : Allure_itineraire::vitesse;
                 return true;
             }},
        {.nom = "route-offset",
         .nom_valeur = {"KM", "KM"},
         .aide = {"départ à cette distance le long de l'itinéraire, en km, 0 à 100000",
                  "start this far along the route, in km, 0 to 100000"},
         .defaut = "0",
         .section = section_route,
         .cle = "offset",
         .texte =
             [](const Options_sortie& o) { return QString::number(o.itineraire.suivi.decalage_m / 1000); },
         .poser =
             [](Options_sortie& o, const QString& v) {
                 const std::optional<double> km = lire_decimal(v, 0, 100000);
                 if (km)
                     o.itineraire.suivi.decalage_m = *km * 1000;
                 return km.has_value();
             }},
        {.nom = "route-end",
         .genre = Genre::choix,
         .aide = {"au bout : stop (arrêt sur place), loop (reprise au premier point) ou reverse (retour le "
                  "long de l'itinéraire)",
                  "at the end: stop (stays there), loop (on from the first point again) or reverse (back "
                  "along the route)"},
         .choix = {"stop", "loop", "reverse"},
         .defaut = "stop",
         .section = section_route,
         .cle = "end",
         .texte = [](const Options_sortie& o) -> QString {
             switch (o.itineraire.suivi.fin) {
             case Fin_itineraire::boucle:
                 return "loop";
             case Fin_itineraire::retour:
                 return "reverse";
             case Fin_itineraire::arret:
                 break;
             }
             return "stop";
         },
         .poser =
             [](Options_sortie& o, const QString& v) {
                 o.itineraire.suivi.fin = v == QLatin1String("loop")      ? Fin_itineraire::boucle
                                          : v == QLatin1String("reverse") ? Fin_itineraire::retour
                                                                          : Fin_itineraire::arret;
                 return true;
             }},
        {.nom = "route-pause",
         .genre = Genre::drapeau,
         .aide = {"itinéraire en pause : le récepteur reste où il est (vitesse 0) jusqu'à la reprise",
                  "route paused: the receiver stays where it is (speed 0) until resumed"},
         .defaut = "off",
         .en_cours = true,
         .gardee = false,
         .texte = [](const Options_sortie& o) { return oui_non(o.itineraire.en_pause); },
         .poser =
             [](Options_sortie& o, const QString& v) {
                 o.itineraire.en_pause = drapeau(v);
                 return true;
             }},
        {.nom = "record-gpx",
         .nom_valeur = {"FICHIER", "FILE"},
         .aide = {"chaque position émise aussi dans ce fichier, en trace GPX 1.1 (un fichier ordinaire est "
                  "remplacé)",
                  "every fix sent also in this file, as a GPX 1.1 track (a regular file is replaced)"},
         .defaut = "",
         .lire_ligne = [](const Option& option, const QString& v, Reglages& r) -> Refus {
             if (v.isEmpty() || v.contains(QChar(0)))
                 return texte_refus(option, v);
             r.enregistrement_gpx = v;
             return {};
         },
         .texte_ligne = [](const Reglages& r) { return r.enregistrement_gpx; },
         .chemin_fichier = true},

        // The run without a window.
        {.nom = "headless",
         .genre = Genre::drapeau,
         .aide =
             {"sans fenêtre ni écran : valide aussitôt et émet jusqu'à la fin demandée, SIGINT ou SIGTERM",
              "without a window or a display: validates at once and sends until the end asked for, "
              "SIGINT or SIGTERM"},
         .defaut = "off",
         .lire_ligne = [](const Option&, const QString&, Reglages& r) -> Refus {
             r.sans_fenetre.actif = true;
             return {};
         },
         .texte_ligne =
             [](const Reglages& r) { return r.sans_fenetre.actif ? QStringLiteral("on") : QString(); }},
        {.nom = "ticks",
         .genre = Genre::entier,
         .nom_valeur = {"N", "N"},
         .aide = {"avec --headless, s'arrête après N séquences, 1 à 999999999",
                  "with --headless, stops after N sequences, 1 to 999999999"},
         .min = 1,
         .max = 999'999'999,
         .avec_headless = true,
         .lire_ligne = [](const Option&, const QString& v, Reglages& r) -> Refus {
             r.sans_fenetre.ticks = static_cast<uint64_t>(v.toInt());
             return {};
         },
         .texte_ligne =
             [](const Reglages& r) {
                 return r.sans_fenetre.ticks ? QString::number(*r.sans_fenetre.ticks) : QString();
             }},
        {.nom = "duration",
         .nom_valeur = {"S", "S"},
         .aide = {"avec --headless, s'arrête après S secondes, 0.001 à 2000000, trois décimales au plus",
                  "with --headless, stops after S seconds, 0.001 to 2000000, three decimals at most"},
         .avec_headless = true,
         .lire_ligne = [](const Option& option, const QString& v, Reglages& r) -> Refus {
             r.sans_fenetre.duree_ms = lire_duree_ms(v);
             if (!r.sans_fenetre.duree_ms)
                 return texte_refus(option, v);
             return {};
         },
         .texte_ligne = [](const Reglages& r) { return texte_duree(r.sans_fenetre.duree_ms); }},
        {.nom = "stdout",
         .genre = Genre::drapeau,
         .aide = {"avec --headless, les trames émises aussi sur la sortie standard",
                  "with --headless, the sentences sent on standard output too"},
         .defaut = "off",
         .avec_headless = true,
         .lire_ligne = [](const Option&, const QString&, Reglages& r) -> Refus {
             r.sans_fenetre.sortie_standard = true;
             return {};
         },
         .texte_ligne =
             [](const Reglages& r) {
                 return r.sans_fenetre.sortie_standard ? QStringLiteral("on") : QString();
             }},
        {.nom = "verbose",
         .genre = Genre::drapeau,
         .aide = {"avec --headless, une ligne par séquence sur la sortie d'erreur",
                  "with --headless, one line per sequence on standard error"},
         .defaut = "off",
         .avec_headless = true,
         .lire_ligne = [](const Option&, const QString&, Reglages& r) -> Refus {
             r.sans_fenetre.bavard = true;
             return {};
         },
         .texte_ligne =
             [](const Reglages& r) { return r.sans_fenetre.bavard ? QStringLiteral("on") : QString(); }},
        {.nom = "map-png",
         .nom_valeur = {"FICHIER", "FILE"},
         .aide = {"avec --headless, la carte (route et trace entières) en image PNG à la fin de la séance",
                  "with --headless, the map (whole route and trail) as a PNG picture at the end of the run"},
         .avec_headless = true,
         .lire_ligne = [](const Option& option, const QString& v, Reglages& r) -> Refus {
             if (v.isEmpty() || v.contains(QChar(0)))
                 return texte_refus(option, v);
             r.sans_fenetre.image_carte = v;
             return {};
         },
         .texte_ligne = [](const Reglages& r) { return r.sans_fenetre.image_carte; },
         .chemin_fichier = true},
        {.nom = "sky-png",
         .nom_valeur = {"FICHIER", "FILE"},
         .aide = {"avec --headless, le ciel (satellites du dernier GSV, barres de SNR) en image PNG à la fin "
                  "de la séance",
                  "with --headless, the sky (satellites of the last GSV, SNR bars) as a PNG picture at the "
                  "end of the run"},
         .avec_headless = true,
         .lire_ligne = [](const Option& option, const QString& v, Reglages& r) -> Refus {
             if (v.isEmpty() || v.contains(QChar(0)))
                 return texte_refus(option, v);
             r.sans_fenetre.image_ciel = v;
             return {};
         },
         .texte_ligne = [](const Reglages& r) { return r.sans_fenetre.image_ciel; },
         .chemin_fichier = true},
    };
}

// The type and range of the row.
bool admise(const Option& option, const QString& v) {
    switch (option.genre) {
    case Genre::drapeau:
        return v == QLatin1String("on") || v == QLatin1String("off");
    case Genre::choix:
        return option.choix.contains(v);
    case Genre::entier:
        return lire_entier_naturel(v, option.min, option.max).has_value();
    case Genre::texte:
        return true;
    }
    return false;
}

} // namespace

QString Option::valeur_cochee() const {
    return genre == Genre::choix ? choix.value(1) : QStringLiteral("on");
}

QString Option::valeur_decochee() const {
    return genre == Genre::choix ? choix.value(0) : QStringLiteral("off");
}

const std::vector<Option>& table_options() {
    static const std::vector<Option> table = construire_table();
    return table;
}

const Option* trouver_option(const QString& nom) {
    if (nom.isEmpty())
        return nullptr;
    for (const Option& o : table_options()) {
        if (o.nom == nom)
            return &o;
    }
    return nullptr;
}

const std::vector<const Option*>& options_du_menu() {
    static const std::vector<const Option*> menu = [] {
        std::vector<const Option*> m;
        for (const Option& o : table_options()) {
            if (o.place_menu > 0)
                m.push_back(&o);
        }
        std::sort(m.begin(), m.end(),
                  [](const Option* a, const Option* b) { return a->place_menu < b->place_menu; });
        return m;
    }();
    return menu;
}

bool poser_option(const Option& option, Options_sortie& o, const QString& valeur) {
    if (!option.poser || !admise(option, valeur))
        return false;
    Options_sortie essai = o;
    if (!option.poser(essai, valeur))
        return false;
    o = essai;
    return true;
}

bool poser_sortie(const Option& option, Reglages_sorties& r, const QString& valeur) {
    return option.poser_sorties && admise(option, valeur) && option.poser_sorties(r, valeur);
}

QString texte_refus(const Option& option, const QString& valeur) {
    const QString attendu =
        option.genre == Genre::choix ? option.choix.join(texte_fr_en(" ou ", " or ")) : option.texte_aide();
    return texte_fr_en("option --%1 : « %2 » refusé, attendu %3", "option --%1: \"%2\" refused, expected %3")
        .arg(option.nom, valeur, attendu);
}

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

Options_sortie options_de_la_seance(const Options_sortie& ini, const Reglages& ligne) {
    Options_sortie o = ini;
    for (const Option& c : table_options()) {
        if (c.texte && ligne.imposees.contains(c.nom))
            poser_option(c, o, c.texte(ligne.options));
    }
    if (ligne.trames_imposees)
        o.trames = ligne.options.trames;
    return o;
}
