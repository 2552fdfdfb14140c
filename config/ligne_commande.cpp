#include "ligne_commande.h"

#include "choix_recepteur.h"
#include "choix_sortie.h"
#include "langue_texte.h"
#include "options_sorties.h"
#include "une_ligne.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// A refusal, or nothing when the group read its options well.
using Refus = std::optional<QString>;

QString refus(const QString& nom, const QString& valeur, const QString& attendu) {
    return texte_fr_en("option --%1 : « %2 » refusé, attendu %3", "option --%1: \"%2\" refused, expected %3")
        .arg(nom, valeur, attendu);
}

// The parser and the options the groups declared, with what each accepts (their
// description), for the help and the refusals.
class Analyse {
public:
    void ajouter(const QStringList& noms, const QString& attendu, const QString& nom_valeur = {}) {
        QCommandLineOption o(noms, attendu);
        if (!nom_valeur.isEmpty())
            o.setValueName(nom_valeur);
        options_.push_back(o);
        parseur_.addOption(o);
    }
    QString attendu(const QString& nom) const {
        for (const QCommandLineOption& o : options_) {
            if (o.names().contains(nom))
                return o.description();
        }
        return {};
    }
    QCommandLineParser& parseur() { return parseur_; }
    const QCommandLineParser& parseur() const { return parseur_; }
    const std::vector<QCommandLineOption>& options() const { return options_; }

    // A whole number of decimal digits, optionally negative, within [min, max].
    Refus entier(const QString& nom, int32_t min, int32_t max, std::optional<int32_t>& cible) const {
        if (!parseur_.isSet(nom))
            return {};
        const QString v = parseur_.value(nom);
        static const QRegularExpression forme(QStringLiteral("^-?[0-9]{1,9}$"));
        if (!forme.match(v).hasMatch() || v.toInt() < min || v.toInt() > max)
            return refus(nom, v, attendu(nom));
        cible = v.toInt();
        return {};
    }

private:
    QCommandLineParser parseur_;
    std::vector<QCommandLineOption> options_;
};

// --- output options: one per row of choix_sortie()

void declarer_sortie(Analyse& a) {
    for (const Choix_sortie& c : choix_sortie()) {
        if (c.aide.francais)
            a.ajouter({c.nom}, c.aide.texte(), c.valeurs.join('|'));
    }
}

Refus lire_sortie(const Analyse& a, Reglages& r) {
    for (const Choix_sortie& c : choix_sortie()) {
        // --standard is a flag, read with --magvar.
        if (c.nom == QLatin1String("standard") || !a.parseur().isSet(c.nom))
            continue;
        const QString v = a.parseur().value(c.nom);
        const qsizetype i = c.valeurs.indexOf(v);
        if (i < 0)
            return refus(c.nom, v, c.valeurs.join(texte_fr_en(" ou ", " or ")));
        c.poser(r.options, i);
        r.imposees.insert(c.nom);
    }
    return {};
}

// --- the standard receiver, the motion model and the magnetic variation; read before the output
// options, so that those given as well win over what --standard implies

void declarer_standard(Analyse& a) {
    a.ajouter({"standard"},
              texte_fr_en("récepteur NMEA standard : --checksum=nmea --time=utc --date=today "
                          "--motion=ellipsoid, variation magnétique inconnue sauf --magvar ; une option "
                          "donnée en plus l'emporte",
                          "standard NMEA receiver: --checksum=nmea --time=utc --date=today "
                          "--motion=ellipsoid, magnetic variation unknown unless --magvar; an option given "
                          "as well wins"));
    a.ajouter({"motion"},
              texte_fr_en("mouvement : flat (une minute de longitude par mille nautique à toute latitude) "
                          "ou ellipsoid (loxodromie sur l'ellipsoïde WGS84)",
                          "motion: flat (one minute of longitude per nautical mile at every latitude) or "
                          "ellipsoid (rhumb line on the WGS84 ellipsoid)"),
              "flat|ellipsoid");
    a.ajouter({"magvar"},
              texte_fr_en("variation magnétique en degrés, 0 à 180 avec une décimale au plus, puis E ou W "
                          "(1.6W), dans RMC ; la route magnétique de VTG en est corrigée",
                          "magnetic variation in degrees, 0 to 180 with one decimal at most, then E or W "
                          "(1.6W), in RMC; VTG's magnetic track is corrected by it"),
              "DEG[E|W]");
}

Refus lire_standard(const Analyse& a, Reglages& r) {
    if (a.parseur().isSet("standard")) {
        trouver_choix("standard")->poser(r.options, 1);
        r.imposees.insert(QStringLiteral("standard"));
    }
    if (a.parseur().isSet("magvar")) {
        const QString v = a.parseur().value("magvar");
        static const QRegularExpression forme(QStringLiteral("^([0-9]{1,3})(?:\\.([0-9]))?([EW])$"));
        const QRegularExpressionMatch m = forme.match(v);
        const int32_t dixiemes = m.captured(1).toInt() * 10 + m.captured(2).toInt();
        if (!m.hasMatch() || dixiemes > 1800)
            return refus("magvar", v, a.attendu("magvar"));
        r.options.variation_dixiemes = m.captured(3) == QLatin1String("W") ? -dixiemes : dixiemes;
    }
    return {};
}

// --- the outputs besides the serial port

void declarer_sorties_reseau(Analyse& a) {
    for (const Option_sortie& o : options_sorties())
        a.ajouter({o.nom}, o.attendu.texte(), o.nom_valeur.texte());
}

Refus lire_sorties_reseau(const Analyse& a, Reglages& r) {
    for (const Option_sortie& o : options_sorties()) {
        if (!a.parseur().isSet(o.nom))
            continue;
        const QString v = a.parseur().value(o.nom);
        if (!lire_option_sortie(o.nom, v, r.sorties))
            return refus(o.nom, v, o.attendu.texte());
    }
    return {};
}

// --- receiver options: talker, rate, alignment, faults (the sentences are with the presets)

bool en_ligne_de_commande(const Choix_recepteur& c) {
    return c.nom != QLatin1String("sentences");
}

void declarer_recepteur(Analyse& a) {
    for (const Choix_recepteur& c : choix_recepteur()) {
        if (en_ligne_de_commande(c))
            a.ajouter({c.nom}, c.aide.texte(), QString::fromLatin1(c.nom_valeur));
    }
}

Refus lire_recepteur(const Analyse& a, Reglages& r) {
    for (const Choix_recepteur& c : choix_recepteur()) {
        if (!en_ligne_de_commande(c) || !a.parseur().isSet(c.nom))
            continue;
        const QString v = c.drapeau() ? QStringLiteral("on") : a.parseur().value(c.nom);
        if (!c.poser(r.options, v))
            return refus(c.nom, v, a.attendu(c.nom));
        r.imposees.insert(c.nom);
    }
    return {};
}

// --- start-up: validation and the port

void declarer_demarrage(Analyse& a) {
    a.ajouter({"start"}, texte_fr_en("valide au démarrage, comme un clic sur l'heure courante",
                                     "validates at start-up, as a click on the current time"));
    a.ajouter({"port"},
              texte_fr_en("un numéro de port de 1 à 4, à la place de RS232.cfg",
                          "a port number from 1 to 4, in place of RS232.cfg"),
              "1..4");
    a.ajouter({"baud"},
              texte_fr_en("4800 ou 9600, à la place de RS232.cfg", "4800 or 9600, in place of RS232.cfg"),
              "4800|9600");
}

Refus lire_demarrage(const Analyse& a, Reglages& r) {
    r.demarrer = a.parseur().isSet("start");
    if (Refus e = a.entier("port", 1, 4, r.port))
        return e;
    std::optional<int32_t> baud;
    if (Refus e = a.entier("baud", 4800, 9600, baud))
        return e;
    if (baud && *baud != 4800 && *baud != 9600)
        return refus("baud", QString::number(*baud), a.attendu("baud"));
    r.vitesse_port = baud;
    return {};
}

// --- the files of the run: simu_gps.ini and the log

void declarer_fichiers(Analyse& a) {
    a.ajouter({"no-ini"},
              texte_fr_en("ni lecture ni écriture de simu_gps.ini", "simu_gps.ini neither read nor written"));
    a.ajouter(
        {"log"},
        texte_fr_en("le journal dans ce fichier à la place de mesure.txt (relatif au dossier de travail)",
                    "the log in this file in place of mesure.txt (relative to the working folder)"),
        texte_fr_en("CHEMIN", "PATH"));
}

Refus lire_fichiers(const Analyse& a, Reglages& r) {
    r.sans_ini = a.parseur().isSet("no-ini");
    if (a.parseur().isSet("log")) {
        const QString v = a.parseur().value("log");
        if (v.isEmpty() || v.contains(QChar(0)))
            return refus("log", v, a.attendu("log"));
        r.chemin_journal = v;
    }
    return {};
}

// --- field presets

// "45:28:12.40N": degrees, minutes, seconds, two digits of hundredths, hemisphere letter.
Refus position(const Analyse& a, const QString& nom, int32_t degres_max, char positif, char negatif,
               std::optional<Position_dms>& cible) {
    if (!a.parseur().isSet(nom))
        return {};
    const QString v = a.parseur().value(nom);
    static const QRegularExpression forme(
        QStringLiteral("^([0-9]{1,3}):([0-9]{1,2}):([0-9]{1,2})\\.([0-9]{2})([A-Z])$"));
    const QRegularExpressionMatch m = forme.match(v);
    if (!m.hasMatch())
        return refus(nom, v, a.attendu(nom));
    Position_dms p;
    p.degres = m.captured(1).toInt();
    p.minutes = m.captured(2).toInt();
    p.secondes = m.captured(3).toInt();
    p.s100 = m.captured(4).toInt();
    p.hemisphere = static_cast<char>(m.captured(5).at(0).unicode());
    if (p.degres > degres_max || p.minutes > 59 || p.secondes > 59 ||
        (p.hemisphere != positif && p.hemisphere != negatif))
        return refus(nom, v, a.attendu(nom));
    cible = p;
    return {};
}

// The sentence check boxes, in their order.
struct Case_trame {
    const char* nom;
    std::optional<bool> Prereglages::*champ;
};
constexpr Case_trame cases_trames[] = {
    {"GGA", &Prereglages::gga},
    {"VTG", &Prereglages::vtg},
    {"RMC", &Prereglages::rmc},
};

QString noms_trames() {
    QStringList noms;
    for (const Case_trame& c : cases_trames)
        noms << QString::fromLatin1(c.nom);
    return noms.join(',');
}

void declarer_champs(Analyse& a) {
    a.ajouter({"lat"},
              texte_fr_en("latitude degrés:minutes:secondes.centièmes puis N ou S, degrés 0 à 89, "
                          "minutes et secondes 0 à 59 (45:28:12.40N)",
                          "latitude degrees:minutes:seconds.hundredths then N or S, degrees 0 to 89, "
                          "minutes and seconds 0 to 59 (45:28:12.40N)"),
              "dd:mm:ss.ccN");
    a.ajouter({"lon"},
              texte_fr_en("longitude degrés:minutes:secondes.centièmes puis E ou W, degrés 0 à 179, "
                          "minutes et secondes 0 à 59 (2:05:42.27E)",
                          "longitude degrees:minutes:seconds.hundredths then E or W, degrees 0 to 179, "
                          "minutes and seconds 0 to 59 (2:05:42.27E)"),
              "ddd:mm:ss.ccE");
    a.ajouter({"alt"},
              texte_fr_en("altitude initiale en mètres, 0 à 90000", "initial altitude in metres, 0 to 90000"),
              "m");
    a.ajouter({"speed"},
              texte_fr_en("vitesse horizontale en km/h, 0 à 999", "horizontal speed in km/h, 0 to 999"),
              "km/h");
    a.ajouter({"climb"},
              texte_fr_en("vitesse verticale en m/s, -10 à 50", "vertical speed in m/s, -10 to 50"), "m/s");
    a.ajouter({"heading"},
              texte_fr_en("route en degrés avec une décimale, 0 à 359.9 (45.3)",
                          "heading in degrees with one decimal, 0 to 359.9 (45.3)"),
              "deg");
    a.ajouter({"sequence"},
              texte_fr_en("répétition des trames en secondes, 0 à 59",
                          "repetition of the sentences in seconds, 0 to 59"),
              "s");
    a.ajouter({"sentences"},
              texte_fr_en("trames émises, une liste séparée par des virgules de %1 (les cases) et de %2",
                          "sentences sent, a comma-separated list of %1 (the check boxes) and of %2")
                  .arg(noms_trames(), texte_trames_gnss({true, true, true, true})),
              QStringLiteral("GGA,GSA,GSV,VTG,RMC,GLL,ZDA"));
}

Refus lire_champs(const Analyse& a, Reglages& r) {
    Prereglages& p = r.champs;
    if (Refus e = position(a, "lat", 89, 'N', 'S', p.latitude))
        return e;
    if (Refus e = position(a, "lon", 179, 'E', 'W', p.longitude))
        return e;
    if (Refus e = a.entier("alt", 0, 90000, p.altitude))
        return e;
    if (Refus e = a.entier("speed", 0, 999, p.vitesse))
        return e;
    if (Refus e = a.entier("climb", -10, 50, p.montee))
        return e;
    if (Refus e = a.entier("sequence", 0, 59, p.sequence))
        return e;
    if (a.parseur().isSet("heading")) {
        const QString v = a.parseur().value("heading");
        static const QRegularExpression forme(QStringLiteral("^([0-9]{1,3})(?:\\.([0-9]))?$"));
        const QRegularExpressionMatch m = forme.match(v);
        if (!m.hasMatch() || m.captured(1).toInt() > 359)
            return refus("heading", v, a.attendu("heading"));
        p.route = m.captured(1).toInt();
        p.route_10 = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt() * 10;
    }
    if (a.parseur().isSet("sentences")) {
        const QString v = a.parseur().value("sentences");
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
                return refus("sentences", v, a.attendu("sentences"));
        }
        r.trames_imposees = true;
    }
    return {};
}

// --- the run without a window

void declarer_sans_fenetre(Analyse& a) {
    a.ajouter({"headless"},
              texte_fr_en("sans fenêtre ni écran : valide aussitôt et émet jusqu'à la fin "
                          "demandée, SIGINT ou SIGTERM",
                          "without a window or a display: validates at once and sends until the end "
                          "asked for, SIGINT or SIGTERM"));
    a.ajouter({"ticks"},
              texte_fr_en("avec --headless, s'arrête après N séquences, 1 à 999999999",
                          "with --headless, stops after N sequences, 1 to 999999999"),
              "N");
    a.ajouter(
        {"duration"},
        texte_fr_en("avec --headless, s'arrête après S secondes, 0.001 à 2000000, trois décimales au plus",
                    "with --headless, stops after S seconds, 0.001 to 2000000, three decimals at most"),
        "S");
    a.ajouter({"stdout"}, texte_fr_en("avec --headless, les trames émises aussi sur la sortie standard",
                                      "with --headless, the sentences sent on standard output too"));
    a.ajouter({"verbose"}, texte_fr_en("avec --headless, une ligne par séquence sur la sortie d'erreur",
                                       "with --headless, one line per sequence on standard error"));
}

Refus lire_sans_fenetre(const Analyse& a, Reglages& r) {
    Sans_fenetre& s = r.sans_fenetre;
    s.actif = a.parseur().isSet("headless");
    std::optional<int32_t> ticks;
    if (Refus e = a.entier("ticks", 1, 999'999'999, ticks))
        return e;
    if (ticks)
        s.ticks = static_cast<uint64_t>(*ticks);
    if (a.parseur().isSet("duration")) {
        const QString v = a.parseur().value("duration");
        static const QRegularExpression forme(QStringLiteral("^([0-9]{1,7})(?:\\.([0-9]{1,3}))?$"));
        const QRegularExpressionMatch m = forme.match(v);
        const int64_t ms = m.hasMatch() ? m.captured(1).toLongLong() * 1000 +
                                              m.captured(2).leftJustified(3, '0').toLongLong()
                                        : 0;
        // One timer reaches about 24 days at most.
        if (ms < 1 || ms > 2'000'000'000)
            return refus("duration", v, a.attendu("duration"));
        s.duree_ms = ms;
    }
    s.sortie_standard = a.parseur().isSet("stdout");
    s.bavard = a.parseur().isSet("verbose");
    if (!s.actif) {
        // The window would silently ignore them.
        for (const char* nom : {"ticks", "duration", "stdout", "verbose"}) {
            if (a.parseur().isSet(nom))
                return texte_fr_en("option --%1 : seulement avec --headless",
                                   "option --%1: only with --headless")
                    .arg(nom);
        }
    }
    return {};
}

// --- the groups, in the order of the help

struct Groupe {
    void (*declarer)(Analyse&);
    Refus (*lire)(const Analyse&, Reglages&);
};
constexpr Groupe groupes[] = {
    {declarer_standard, lire_standard},
    {declarer_sortie, lire_sortie},
    {declarer_sorties_reseau, lire_sorties_reseau},
    {declarer_recepteur, lire_recepteur},
    {declarer_demarrage, lire_demarrage},
    {declarer_fichiers, lire_fichiers},
    {declarer_champs, lire_champs},
    {declarer_sans_fenetre, lire_sans_fenetre},
};

QString texte_aide(const Analyse& a, const QString& programme) {
    QString t = texte_fr_en("Utilisation : %1 [options]\n"
                            "Simulateur de GPS NMEA : sans option, la fenêtre s'ouvre comme d'habitude.\n\n"
                            "Options :\n",
                            "Usage: %1 [options]\n"
                            "NMEA GPS Simulator: without an option, the window opens as usual.\n\n"
                            "Options:\n")
                    .arg(QFileInfo(programme).fileName());
    QStringList gauches;
    for (const QCommandLineOption& o : a.options()) {
        QStringList noms;
        for (const QString& n : o.names())
            noms << (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n;
        QString g = noms.join(QStringLiteral(", "));
        if (!o.valueName().isEmpty())
            g += '=' + o.valueName();
        gauches << g;
    }
    qsizetype largeur = 0;
    for (const QString& g : gauches)
        largeur = std::max(largeur, g.size());
    for (size_t i = 0; i < a.options().size(); ++i)
        t += QStringLiteral("  ") + gauches[static_cast<qsizetype>(i)].leftJustified(largeur + 2) +
             a.options()[i].description() + '\n';
    return t;
}

Resultat_ligne analyser_sans_echappement(const QStringList& arguments);

} // namespace

Resultat_ligne analyser_ligne_commande(const QStringList& arguments) {
    Resultat_ligne r = analyser_sans_echappement(completer_options_sorties(arguments));
    // A refusal quotes what was typed, whatever it holds.
    if (r.issue == Resultat_ligne::Issue::refus)
        r.texte = une_ligne(r.texte);
    return r;
}

namespace {

Resultat_ligne analyser_sans_echappement(const QStringList& arguments) {
    Resultat_ligne r;
    Analyse a;
    a.parseur().setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    a.ajouter({"h", "help"}, texte_fr_en("affiche cette aide", "shows this help"));
    a.ajouter({"v", "version"}, texte_fr_en("affiche la version", "shows the version"));
    for (const Groupe& g : groupes)
        g.declarer(a);

    const QString programme = arguments.isEmpty() ? QStringLiteral("Project1") : arguments.first();
    if (!a.parseur().parse(arguments)) {
        r.issue = Resultat_ligne::Issue::refus;
        const QStringList inconnues = a.parseur().unknownOptionNames();
        if (!inconnues.isEmpty()) {
            const QString& n = inconnues.first();
            r.texte = texte_fr_en("option inconnue : %1%2 (voir --help)", "unknown option: %1%2 (see --help)")
                          .arg(n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), n);
        } else {
            // "Missing value after '--lat'." and the like: name the option and what it takes.
            const QString erreur = a.parseur().errorText();
            const qsizetype debut = erreur.indexOf('\''), fin = erreur.lastIndexOf('\'');
            QString nom = debut >= 0 && fin > debut ? erreur.mid(debut + 1, fin - debut - 1) : QString();
            while (nom.startsWith('-'))
                nom.remove(0, 1);
            const QString attendu = a.attendu(nom);
            if (nom.isEmpty())
                r.texte = erreur;
            else if (attendu.isEmpty() || erreur.startsWith(QLatin1String("Unexpected")))
                r.texte = texte_fr_en("option --%1 : ne prend pas de valeur", "option --%1: takes no value")
                              .arg(nom);
            else
                r.texte = texte_fr_en("option --%1 : valeur manquante, attendu %2",
                                      "option --%1: missing value, expected %2")
                              .arg(nom, attendu);
        }
        return r;
    }
    if (a.parseur().isSet("help")) {
        r.issue = Resultat_ligne::Issue::aide;
        r.texte = texte_aide(a, programme);
        return r;
    }
    if (a.parseur().isSet("version")) {
        r.issue = Resultat_ligne::Issue::version;
        r.texte =
            texte_fr_en("Simulateur de GPS NMEA " SIMU_VERSION "\n", "NMEA GPS Simulator " SIMU_VERSION "\n");
        return r;
    }
    if (!a.parseur().positionalArguments().isEmpty()) {
        r.issue = Resultat_ligne::Issue::refus;
        r.texte = texte_fr_en("argument inattendu : « %1 » (voir --help)",
                              "unexpected argument: \"%1\" (see --help)")
                      .arg(a.parseur().positionalArguments().first());
        return r;
    }
    for (const Groupe& g : groupes) {
        if (Refus e = g.lire(a, r.reglages)) {
            r.issue = Resultat_ligne::Issue::refus;
            r.texte = *e;
            return r;
        }
    }
    return r;
}

} // namespace
