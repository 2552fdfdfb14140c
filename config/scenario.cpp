#include "scenario.h"

#include "fichier_ini.h"
#include "gabarits_config.h"
#include "langue_texte.h"
#include "ligne_commande.h"
#include "options_sorties.h"
#include "table_options.h"
#include "une_ligne.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>

namespace {

const QString section_scenario = QStringLiteral("scenario");
const QString section_chronologie = QStringLiteral("timeline");
// The sentence templates, one a key 1, 2, ... as in simu_gps.ini.
const QString section_gabarits = QStringLiteral("custom");

// Options that name where the settings come from or go to, never a setting of the run.
bool hors_scenario(const Option& o) {
    return o.nom == QLatin1String("scenario") || o.nom == QLatin1String("save-scenario");
}

// The outputs besides the serial port: a value as on the command line turns one on, `off` off.
bool option_de_sortie(const Option& o) {
    return o.nom == QLatin1String("pty") || o.nom == QLatin1String("tcp") || o.nom == QLatin1String("udp");
}

const Option* option_du_scenario(const QString& nom) {
    const Option* o = trouver_option(nom);
    return o && !hors_scenario(*o) ? o : nullptr;
}

class Lecteur {
public:
    explicit Lecteur(const QString& chemin) : chemin_(chemin), dossier_(QFileInfo(chemin).absoluteDir()) {}

    Lecture_scenario lire();

private:
    QString refus(int ligne, const QString& texte) const {
        return une_ligne(QStringLiteral("%1:%2: ").arg(chemin_).arg(ligne) + texte);
    }
    // The command line's own refusal of one option, alone; what needs --headless is checked
    // with the rest of the command line.
    static Refus refus_ligne(const QString& argument) {
        const Resultat_ligne r =
            analyser_ligne_commande({QStringLiteral("Project1"), "--headless", argument});
        if (r.issue == Resultat_ligne::Issue::refus)
            return r.texte;
        return {};
    }
    Refus cle_scenario(int ligne, const QString& cle, const QString& valeur, QStringList& arguments) const;
    Refus cle_chronologie(int ligne, const QString& cle, const QString& valeur, Chronologie& c) const;
    Refus cle_gabarit(int ligne, const QString& cle, QString valeur);

    struct Gabarit_lu {
        qlonglong numero;
        QString texte;
    };
    std::vector<Gabarit_lu> gabarits_;

    QString chemin_;
    QDir dossier_;
};

Refus Lecteur::cle_scenario(int ligne, const QString& cle, const QString& valeur,
                            QStringList& arguments) const {
    const Option* o = option_du_scenario(cle);
    if (!o)
        return refus(ligne, texte_fr_en("clé inconnue « %1 »", "unknown key \"%1\"").arg(cle));
    const bool vrai = valeur == QLatin1String("true"), faux = valeur == QLatin1String("false");
    if (o->genre == Genre::drapeau || (o->valeur_facultative && (vrai || faux))) {
        if (!vrai && !faux)
            return refus(ligne, texte_fr_en("option --%1 : « %2 » refusé, attendu true ou false",
                                            "option --%1: \"%2\" refused, expected true or false")
                                    .arg(o->nom, valeur));
        if (vrai)
            arguments << "--" + o->nom;
        return {};
    }
    QString v = valeur;
    // `-` is standard input, not a file.
    if (o->chemin_fichier && !v.isEmpty() && v != QLatin1String("-") && QFileInfo(v).isRelative())
        v = dossier_.filePath(v);
    const QString argument = "--" + o->nom + '=' + v;
    if (Refus e = refus_ligne(argument))
        return refus(ligne, *e);
    arguments << argument;
    return {};
}

Refus Lecteur::cle_chronologie(int ligne, const QString& cle, const QString& valeur, Chronologie& c) const {
    const std::optional<int64_t> ms = lire_temps_scenario(cle);
    if (!ms)
        return refus(ligne, texte_fr_en("temps « %1 » refusé, attendu des secondes (12.5), mm:ss ou hh:mm:ss",
                                        "time \"%1\" refused, expected seconds (12.5), mm:ss or hh:mm:ss")
                                .arg(cle));
    Echeance_scenario e;
    e.ms = *ms;
    e.temps = cle;
    e.texte = valeur;
    const QStringList changements =
        valeur.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (changements.isEmpty())
        return refus(ligne, texte_fr_en("aucun changement à %1", "no change at %1").arg(cle));
    for (const QString& ch : changements) {
        if (ch == QLatin1String("stop")) {
            e.arret = true;
            continue;
        }
        const qsizetype egal = ch.indexOf('=');
        const QString nom = egal < 0 ? ch : ch.left(egal);
        QString v = egal < 0 ? QString() : ch.mid(egal + 1);
        const Option* o = option_du_scenario(nom);
        if (!o)
            return refus(ligne, texte_fr_en("clé inconnue « %1 »", "unknown key \"%1\"").arg(nom));
        if (!o->en_cours)
            return refus(ligne, texte_fr_en("option --%1 : ne change pas en cours de route",
                                            "option --%1: cannot change during a run")
                                    .arg(nom));
        if (o->genre == Genre::drapeau) {
            // Alone it turns on; =off turns it off.
            if (egal < 0 || v == QLatin1String("true"))
                v = QStringLiteral("on");
            else if (v == QLatin1String("false"))
                v = QStringLiteral("off");
            if (v != QLatin1String("on") && v != QLatin1String("off"))
                return refus(ligne, texte_refus(*o, v));
        } else if (option_de_sortie(*o) &&
                   (v == QLatin1String("off") || (egal < 0 && o->valeur_facultative))) {
            if (egal < 0)
                v = o->defaut;
        } else {
            if (egal < 0)
                return refus(ligne, texte_fr_en("option --%1 : valeur manquante, attendu %2",
                                                "option --%1: missing value, expected %2")
                                        .arg(nom, o->texte_aide()));
            // A fault counted in sentences is off at 0.
            if (v == QLatin1String("off") && o->genre == Genre::entier && o->defaut == QLatin1String("0"))
                v = o->defaut;
            if (Refus r = refus_ligne("--" + nom + '=' + v))
                return refus(ligne, *r);
        }
        e.changements.push_back({o, v});
    }
    // After those at an earlier time or at the same one: the file's order at one time.
    const auto place = std::upper_bound(c.begin(), c.end(), e.ms,
                                        [](int64_t ms, const Echeance_scenario& x) { return ms < x.ms; });
    c.insert(place, std::move(e));
    return {};
}

Refus Lecteur::cle_gabarit(int ligne, const QString& cle, QString valeur) {
    bool nombre = false;
    const qlonglong numero = cle.toLongLong(&nombre);
    if (!nombre || numero < 1 || cle.startsWith('+'))
        return refus(ligne, texte_fr_en("[custom] clé « %1 » refusée, attendu 1, 2, ...",
                                        "[custom] key \"%1\" refused, expected 1, 2, ...")
                                .arg(cle));
    // Quotes keep spaces at either end, as QSettings writes them.
    if (valeur.size() >= 2 && valeur.startsWith('"') && valeur.endsWith('"'))
        valeur = valeur.mid(1, valeur.size() - 2);
    const std::variant<Gabarit, QString> g = lire_gabarit_texte(valeur);
    if (const QString* e = std::get_if<QString>(&g))
        return refus(ligne, texte_fr_en("[custom] %1 : ", "[custom] %1: ").arg(cle) + *e);
    gabarits_.push_back({numero, valeur});
    return {};
}

Lecture_scenario Lecteur::lire() {
    Lecture_scenario l;
    QFile f(chemin_);
    if (!f.open(QIODevice::ReadOnly)) {
        l.refus = une_ligne(chemin_ + QStringLiteral(" : ") + f.errorString());
        return l;
    }
    const QByteArray octets = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texte = utf8.decode(octets);
    if (utf8.hasError() || octets.contains('\0')) {
        l.refus = refus(1, texte_fr_en("ce n'est pas un texte INI (UTF-8)", "not INI text (UTF-8)"));
        return l;
    }
    const QStringList lignes = texte.split('\n');
    QString section;
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const int numero = static_cast<int>(i + 1);
        const QString ligne = lignes[i].trimmed();
        if (ligne.isEmpty() || ligne.startsWith(';') || ligne.startsWith('#'))
            continue;
        if (ligne.startsWith('[') && ligne.endsWith(']')) {
            section = ligne.mid(1, ligne.size() - 2).trimmed();
            if (section != section_scenario && section != section_chronologie &&
                section != section_gabarits) {
                l.refus = refus(
                    numero, texte_fr_en("section inconnue « %1 », attendu [scenario], [custom] ou [timeline]",
                                        "unknown section \"%1\", expected [scenario], [custom] or [timeline]")
                                .arg(section));
                return l;
            }
            continue;
        }
        const qsizetype egal = ligne.indexOf('=');
        if (egal <= 0 || section.isEmpty()) {
            l.refus = refus(
                numero, texte_fr_en("ce n'est pas un texte INI : « %1 »", "not INI text: \"%1\"").arg(ligne));
            return l;
        }
        const QString cle = ligne.left(egal).trimmed(), valeur = ligne.mid(egal + 1).trimmed();
        Refus e = section == section_scenario   ? cle_scenario(numero, cle, valeur, l.arguments)
                  : section == section_gabarits ? cle_gabarit(numero, cle, valeur)
                                                : cle_chronologie(numero, cle, valeur, l.chronologie);
        if (e) {
            l.refus = e;
            return l;
        }
    }
    // In their numbers' order, after the [scenario] keys.
    std::stable_sort(gabarits_.begin(), gabarits_.end(),
                     [](const Gabarit_lu& a, const Gabarit_lu& b) { return a.numero < b.numero; });
    for (const Gabarit_lu& g : gabarits_)
        l.arguments << QStringLiteral("--custom=") + g.texte;
    return l;
}

} // namespace

std::optional<int64_t> lire_temps_scenario(const QString& texte) {
    static const QRegularExpression forme(
        QStringLiteral("^(?:(?:([0-9]{1,3}):)?([0-9]{1,2}):)?([0-9]{1,9})(?:\\.([0-9]{1,3}))?$"));
    const QRegularExpressionMatch m = forme.match(texte);
    if (!m.hasMatch())
        return {};
    const bool avec_minutes = m.capturedLength(2) > 0;
    const int64_t heures = m.captured(1).toLongLong(), minutes = m.captured(2).toLongLong();
    const int64_t secondes = m.captured(3).toLongLong();
    // After a colon, minutes and seconds stay below 60, and take their two digits.
    if (avec_minutes && (secondes > 59 || m.capturedLength(3) != 2))
        return {};
    if (m.capturedLength(1) > 0 && (minutes > 59 || m.capturedLength(2) != 2))
        return {};
    return ((heures * 60 + minutes) * 60 + secondes) * 1000 +
           m.captured(4).leftJustified(3, '0').toLongLong();
}

Lecture_scenario lire_scenario(const QString& chemin) {
    return Lecteur(chemin).lire();
}

QString texte_scenario(const Reglages& r, const Chronologie& chronologie) {
    QString t = QStringLiteral("[scenario]\n");
    for (const Option& o : table_options()) {
        if (!o.en_ligne() || hors_scenario(o) || o.nom == QLatin1String("custom"))
            continue;
        QString v;
        if (o.texte_ligne)
            v = o.texte_ligne(r);
        else if (o.texte)
            v = o.texte(r.options);
        // An output on at the value a bare option gives is said so.
        if (o.valeur_facultative && v == o.defaut)
            v = QStringLiteral("true");
        else if (v == o.defaut)
            continue;
        if (v.isEmpty())
            continue;
        if (o.genre == Genre::drapeau)
            v = v == QLatin1String("on") ? QStringLiteral("true") : QStringLiteral("false");
        t += o.nom + '=' + v + '\n';
    }
    if (!r.options.gabarits.empty()) {
        t += QStringLiteral("\n[custom]\n");
        int numero = 0;
        for (const Gabarit& g : r.options.gabarits) {
            QString v = QString::fromLatin1(g.source);
            if (v.startsWith('"') || v != v.trimmed())
                v = '"' + v + '"';
            t += QString::number(++numero) + '=' + v + '\n';
        }
    }
    if (!chronologie.empty()) {
        t += QStringLiteral("\n[timeline]\n");
        for (const Echeance_scenario& e : chronologie)
            t += e.temps + '=' + e.texte + '\n';
    }
    return t;
}

std::optional<QString> enregistrer_scenario(const Reglages& r, const QString& chemin_ini) {
    Reglages en_vigueur = r;
    const Lecture_ini ini = r.sans_ini ? Lecture_ini{} : Fichier_ini(chemin_ini).lire();
    en_vigueur.options = options_de_la_seance(ini.options, r);
    // The outputs on, from either.
    en_vigueur.sorties = sorties_allumees(r.sorties.sur(ini.sorties));
    QSaveFile f(r.sauver_scenario);
    const QByteArray octets = texte_scenario(en_vigueur, r.chronologie).toUtf8();
    if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size() || !f.commit())
        return une_ligne(r.sauver_scenario + QStringLiteral(" : ") + f.errorString());
    return std::nullopt;
}

Effet_echeance effet_echeance(const Echeance_scenario& e, const Options_sortie& en_vigueur,
                              const Reglages_sorties& sorties_en_vigueur) {
    Effet_echeance effet;
    Reglages& r = effet.changes;
    r.options = en_vigueur;
    for (const Changement_scenario& c : e.changements) {
        // Checked when the file was read.
        if (option_de_sortie(*c.option)) {
            Reglages_sorties s = effet.sorties.value_or(sorties_en_vigueur);
            Sorties_demandees d;
            if (c.valeur != QLatin1String("off") && lire_option_sortie(c.option->nom, c.valeur, d))
                s = d.sur(s);
            else if (c.option->nom == QLatin1String("pty"))
                s.pty = false;
            else if (c.option->nom == QLatin1String("tcp"))
                s.tcp = false;
            else
                s.udp = false;
            effet.sorties = s;
            continue;
        }
        if (c.option->nom == QLatin1String("replay-pause"))
            effet.pause_rejeu = c.valeur == QLatin1String("on");
        if (c.option->genre == Genre::drapeau && c.valeur == QLatin1String("off"))
            poser_option(*c.option, r.options, c.valeur);
        else
            lire_option_ligne(*c.option, c.valeur, r);
        effet.options = effet.options || c.option->poser;
        effet.champs = effet.champs || !c.option->poser;
    }
    // The three check boxes are sentences of the selection too.
    if (r.trames_imposees) {
        r.options.trames.GGA = r.champs.gga.value_or(true);
        r.options.trames.VTG = r.champs.vtg.value_or(true);
        r.options.trames.RMC = r.champs.rmc.value_or(true);
    }
    return effet;
}

Sorties_demandees sorties_allumees(const Reglages_sorties& r) {
    Sorties_demandees d;
    if (r.pty)
        d.pty = r.chemin_pty;
    if (r.tcp)
        d.tcp = Adresse_port{r.adresse_tcp, r.port_tcp};
    if (r.udp)
        d.udp = Adresse_port{r.hote_udp, r.port_udp};
    return d;
}
