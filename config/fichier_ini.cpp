#include "fichier_ini.h"

#include "gabarits_config.h"
#include "langue_texte.h"
#include "options_sorties.h"
#include "table_options.h"
#include "une_ligne.h"

#include <QFileInfo>
#include <QSettings>

#include <utility>

namespace {

QString note_defauts(const QString& chemin) {
    return texte_fr_en("%1 illisible ou mal formé : options par défaut",
                       "%1 unreadable or malformed: default options")
        .arg(chemin);
}

// A few keys; a huge file would cost seconds and hundreds of megabytes to parse.
constexpr qint64 taille_max_ini = 1024 * 1024;

QString note_trop_grand(const QString& chemin) {
    return texte_fr_en("%1 : plus de 1 Mio, refusé : options par défaut",
                       "%1: over 1 MiB, refused: default options")
        .arg(chemin);
}

} // namespace

Fichier_ini::Fichier_ini(QString chemin) : chemin_(std::move(chemin)) {}

Lecture_ini Fichier_ini::lire() const {
    Lecture_ini l;
    const QFileInfo info(chemin_);
    if (!info.exists())
        return l;
    abime_ = true;
    if (!info.isFile() || !info.isReadable())
        return {{}, note_defauts(chemin_), {}};
    if (info.size() > taille_max_ini)
        return {{}, note_trop_grand(chemin_), {}};
    QSettings ini(chemin_, QSettings::IniFormat);
    (void)ini.allKeys(); // the file is parsed at the first access; its status follows
    if (ini.status() != QSettings::NoError)
        return {{}, note_defauts(chemin_), {}};
    abime_ = false;
    QStringList inconnues, defauts;
    for (const Option& c : table_options()) {
        if (c.poser_sorties) {
            lire_cle_sortie(c, ini, l.sorties, inconnues);
            continue;
        }
        if (!c.poser || !c.en_fichier() || !ini.contains(c.cle_ini()))
            continue;
        // A list written by hand without quotes comes back as a list.
        const QVariant brut = ini.value(c.cle_ini());
        const QString v =
            brut.typeId() == QMetaType::QStringList ? brut.toStringList().join(',') : brut.toString();
        if (!c.gardee) {
            // Left by an earlier version: never applied, said when it would have faulted the run.
            Options_sortie essai;
            if (!poser_option(c, essai, v) || c.texte(essai) != c.texte(Options_sortie{}))
                defauts << c.cle + '=' + v;
        } else if (!poser_option(c, l.options, v)) {
            inconnues << c.cle + '=' + v;
        }
    }
    inconnues << lire_gabarits_ini(ini, l.options.gabarits);
    QStringList notes;
    if (!inconnues.isEmpty())
        notes << texte_fr_en("%1 : valeur inconnue ignorée (%2)", "%1: unknown value ignored (%2)")
                     .arg(chemin_, inconnues.join(QStringLiteral(", ")));
    if (!defauts.isEmpty())
        notes << texte_fr_en("%1 : défauts non repris, ils ne valent que pour une séance (%2)",
                             "%1: faults not restored, they hold for one run only (%2)")
                     .arg(chemin_, defauts.join(QStringLiteral(", ")));
    // The values quoted come from the file: a quoted one may hold a line break.
    if (!notes.isEmpty())
        l.note = une_ligne(notes.join(QStringLiteral(" ; ")));
    return l;
}

QString Fichier_ini::enregistrer(const QString& nom, const Options_sortie& options) const {
    const Option* c = trouver_option(nom);
    // The faults hold for this run only.
    if (!c || !c->texte || !c->en_fichier() || !c->gardee)
        return {};
    if (!ecrire([&](QSettings& ini) { ini.setValue(c->cle_ini(), c->texte(options)); }))
        return texte_fr_en("%1 : impossible d'enregistrer l'option %2", "%1: cannot save the option %2")
            .arg(chemin_, nom);
    return {};
}

bool Fichier_ini::inscriptible() const {
    // A damaged file is left as it is rather than rewritten from what could be read of it.
    // Qt keeps a parsed file in a cache and reports its format error only at the first
    // parse, hence the outcome of lire() is kept.
    const QFileInfo info(chemin_);
    return !abime_ &&
           (!info.exists() || (info.isFile() && info.isReadable() && info.size() <= taille_max_ini));
}

bool Fichier_ini::ecrire(const std::function<void(QSettings&)>& ecriture) const {
    // A file refused at reading is not even parsed again.
    if (!inscriptible())
        return false;
    QSettings ini(chemin_, QSettings::IniFormat);
    if (ini.status() == QSettings::NoError) {
        ecriture(ini);
        ini.sync();
    }
    return ini.status() == QSettings::NoError;
}

QString Fichier_ini::enregistrer_gabarits(const Options_sortie& options) const {
    if (!ecrire([&](QSettings& ini) { ecrire_gabarits_ini(ini, options.gabarits); }))
        return texte_fr_en("%1 : impossible d'enregistrer les trames à soi",
                           "%1: cannot save the custom sentences")
            .arg(chemin_);
    return {};
}

QString Fichier_ini::enregistrer_sorties(const Reglages_sorties& sorties) const {
    if (!ecrire([&](QSettings& ini) { ecrire_sorties_ini(ini, sorties); }))
        return texte_fr_en("%1 : impossible d'enregistrer les sorties", "%1: cannot save the outputs")
            .arg(chemin_);
    return {};
}
