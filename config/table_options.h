#pragma once
// Every option once: its name on the command line, its value's type and range, its default, its
// help in both languages, its key in simu_gps.ini and whether the window changes it during a run.
// The command line, simu_gps.ini, the Options menu and the Receiver dialog read and write the
// options through this table, in its order (the order of --help). A new option is one row.
#include "langue_texte.h"
#include "options.h"
#include "reglages.h"
#include "reglages_sorties.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What a refusal says, or nothing when the value was read.
using Refus = std::optional<QString>;

enum class Genre {
    drapeau, // bare on the command line, "on" or "off" in the file
    choix,   // one of `choix`, the first the default; a refusal lists them
    entier,  // a whole number of decimal digits within [min, max]
    texte,   // a form of its own, told by the help line
};

struct Option {
    QString nom{}; // "--nom" on the command line; empty: only in simu_gps.ini
    Genre genre = Genre::texte;
    Texte_fr_en nom_valeur{"", ""};  // the value's name in the help; empty for a flag
    Texte_fr_en aide{"", ""};        // the help line, quoted by a refusal as what is expected
    QStringList choix{};             // Genre::choix
    int32_t min = 0, max = 0;        // Genre::entier
    QString defaut{};                // the value's text when nothing sets it
    bool valeur_facultative = false; // a bare --nom means --nom=defaut
    QString section{}, cle{};        // its key in simu_gps.ini; empty: never in the file
    bool en_cours = false;           // the window changes it during a run, and so may a scenario's timeline
    bool gardee = true;              // false: for one run only, never kept in the file (the faults)
    bool avec_headless = false;      // refused without --headless: the window would ignore it
    int place_menu = 0;              // its item in the Options menu, from 1; 0: none
    bool repetable = false;          // given several times, each value read in turn

    // The value on the options of a run as text, and back: what the command line, the file and
    // the window share. `poser` gets a text already checked against the type and range.
    QString (*texte)(const Options_sortie&) = nullptr;
    bool (*poser)(Options_sortie&, const QString&) = nullptr;
    // The same on the outputs, for the file's [outputs] keys.
    QString (*texte_sorties)(const Reglages_sorties&) = nullptr;
    bool (*poser_sorties)(Reglages_sorties&, const QString&) = nullptr;
    // The command line's value where it is not an option of the run (presets, start-up, files,
    // the run without a window); a flag gets "on".
    Refus (*lire_ligne)(const Option&, const QString& valeur, Reglages&) = nullptr;
    // A help line made from another table (the sentences' names) in place of `aide`.
    QString (*aide_composee)() = nullptr;
    // The value the command line gave where `lire_ligne` put it, as a scenario writes it; empty
    // when nothing set it.
    QString (*texte_ligne)(const Reglages&) = nullptr;
    // A file's path: in a scenario, a relative one is read from the scenario's folder.
    bool chemin_fichier = false;

    bool en_ligne() const { return !nom.isEmpty(); }
    bool en_fichier() const { return !cle.isEmpty(); }
    QString cle_ini() const { return section + '/' + cle; }
    QString texte_aide() const { return aide_composee ? aide_composee() : aide.texte(); }
    // The Options menu's item ticked: "on", or the second choice.
    QString valeur_cochee() const;
    QString valeur_decochee() const;
};

const std::vector<Option>& table_options();
// By its command-line name; nothing for another name.
const Option* trouver_option(const QString& nom);
// The rows of the Options menu, in the menu's order.
const std::vector<const Option*>& options_du_menu();

// `valeur` checked against the row's type and range, then set on `o`; false when refused (`o`
// is then left as it was).
bool poser_option(const Option& option, Options_sortie& o, const QString& valeur);
// The same on the outputs.
bool poser_sortie(const Option& option, Reglages_sorties& r, const QString& valeur);

// "option --nom: "valeur" refused, expected ...": the choices, or the help line.
QString texte_refus(const Option& option, const QString& valeur);

// The sentences beyond GGA, VTG and RMC, by name ("GSA", ...); false for another name.
bool poser_trame_gnss(Trames_gnss& t, const QString& nom, bool valeur);
// "GSA,GSV": those on, in their order.
QString texte_trames_gnss(const Trames_gnss& t);

// The options of this run: the INI file's, with those the command line set in their place.
Options_sortie options_de_la_seance(const Options_sortie& ini, const Reglages& ligne);
