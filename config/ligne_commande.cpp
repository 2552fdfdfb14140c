#include "ligne_commande.h"

#include "formes_valeurs.h"
#include "langue_texte.h"
#include "options_sorties.h"
#include "scenario.h"
#include "table_options.h"
#include "une_ligne.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace {

// The parser and the options declared, with what each accepts (their description), for the
// help and the refusals.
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

private:
    QCommandLineParser parseur_;
    std::vector<QCommandLineOption> options_;
};

// Each row of the table that has a name, in its order.
void declarer(Analyse& a) {
    for (const Option& o : table_options()) {
        if (!o.en_ligne())
            continue;
        a.ajouter({o.nom}, o.texte_aide(),
                  o.genre == Genre::choix ? o.choix.join('|') : o.nom_valeur.texte());
    }
}

// In the table's order: --standard first, so that the options given as well win over what it
// implies; then what needs --headless.
Refus lire_tout(const Analyse& a, Reglages& r) {
    for (const Option& o : table_options()) {
        if (!o.en_ligne() || !a.parseur().isSet(o.nom))
            continue;
        if (o.repetable) {
            for (const QString& v : a.parseur().values(o.nom)) {
                if (Refus e = lire_option_ligne(o, v, r))
                    return e;
            }
            continue;
        }
        if (Refus e = lire_option_ligne(
                o, o.genre == Genre::drapeau ? QStringLiteral("on") : a.parseur().value(o.nom), r))
            return e;
    }
    if (!r.sans_fenetre.actif) {
        // The window would silently ignore them.
        for (const Option& o : table_options()) {
            if (o.avec_headless && a.parseur().isSet(o.nom))
                return texte_fr_en("option --%1 : seulement avec --headless",
                                   "option --%1: only with --headless")
                    .arg(o.nom);
        }
    }
    return {};
}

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

Refus lire_option_ligne(const Option& o, const QString& v, Reglages& r) {
    if (o.lire_ligne) {
        // A number here may carry a sign; its range still holds.
        if (o.genre == Genre::entier && !lire_entier_signe(v, o.min, o.max))
            return texte_refus(o, v);
        if (o.genre == Genre::choix && !o.choix.contains(v))
            return texte_refus(o, v);
        return o.lire_ligne(o, v, r);
    }
    if (!poser_option(o, r.options, v))
        return texte_refus(o, v);
    r.imposees.insert(o.nom);
    return {};
}

Resultat_ligne analyser_ligne_commande(const QStringList& arguments) {
    const QStringList completes = completer_options_sorties(arguments);
    Resultat_ligne r = analyser_sans_echappement(completes);
    if (r.issue == Resultat_ligne::Issue::lancer && !r.reglages.chemin_scenario.isEmpty()) {
        // The file's keys first: those of the command line, read after them, win.
        Lecture_scenario s = lire_scenario(r.reglages.chemin_scenario);
        if (s.refus) {
            r.issue = Resultat_ligne::Issue::refus;
            r.texte = *s.refus;
        } else {
            QStringList tout = completes.mid(0, 1);
            tout << completer_options_sorties(QStringList{QString()} + s.arguments).mid(1)
                 << completes.mid(1);
            const QString chemin = r.reglages.chemin_scenario;
            r = analyser_sans_echappement(tout);
            r.reglages.chronologie = std::move(s.chronologie);
            // Together with the command line's (what needs --headless, for one).
            if (r.issue == Resultat_ligne::Issue::refus)
                r.texte = chemin + QStringLiteral(" : ") + r.texte;
        }
    }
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
    declarer(a);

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
    if (Refus e = lire_tout(a, r.reglages)) {
        r.issue = Resultat_ligne::Issue::refus;
        r.texte = *e;
    }
    return r;
}

} // namespace
