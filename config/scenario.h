#pragma once
// Scenario files: an INI text whose [scenario] keys are the command line's options, whose
// [custom] keys 1, 2, ... are sentence templates, and whose [timeline] keys are times after
// validation, each with the changes that apply then.
#include "chronologie.h"
#include "reglages.h"
#include "reglages_sorties.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// "12", "12.5", "mm:ss", "hh:mm:ss" (three decimals at most on the seconds), as milliseconds.
std::optional<int64_t> lire_temps_scenario(const QString& texte);

struct Lecture_scenario {
    // The [scenario] keys as command-line arguments, in the file's order.
    QStringList arguments;
    Chronologie chronologie;
    // "FILE:LINE: ..." when the file is refused.
    std::optional<QString> refus;
};

// The whole file checked, timeline included; relative file paths are read from its folder.
Lecture_scenario lire_scenario(const QString& chemin);

// The text of a scenario holding `r` (its options are those in effect, its outputs those it
// names): the table's order, values left at their defaults out, then the timeline.
QString texte_scenario(const Reglages& r, const Chronologie& chronologie);

// The settings in effect (the defaults, simu_gps.ini unless --no-ini, the scenario, the command
// line, in that order) written to r.sauver_scenario; a refusal names the file.
std::optional<QString> enregistrer_scenario(const Reglages& r, const QString& chemin_ini);

// One time of the timeline on the options in effect: the options and presets it sets, as the
// command line would set them, and which of the two it touches.
struct Effet_echeance {
    Reglages changes; // changes.options: the options in effect with the changes on them
    bool options = false, champs = false;
    std::optional<Reglages_sorties> sorties; // the outputs, when an output is turned on or off
    std::optional<bool> pause_rejeu;         // the replay paused (true) or resumed, when asked
};
Effet_echeance effet_echeance(const Echeance_scenario& e, const Options_sortie& en_vigueur,
                              const Reglages_sorties& sorties_en_vigueur);

// The outputs that are on, as the command line (and a scenario) names them.
Sorties_demandees sorties_allumees(const Reglages_sorties& r);
