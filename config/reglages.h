#pragma once
// Everything a run is started with, as plain data: the output options, the field presets,
// the port overrides, the start request and the run without a window.
#include "chronologie.h"
#include "options.h"
#include "options_sorties.h"

#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>

// A position as degrees, minutes, seconds and hundredths, then the hemisphere letter.
struct Position_dms {
    int32_t degres = 0, minutes = 0, secondes = 0, s100 = 0;
    char hemisphere = 'N';
};

// Values given for the window's controls; an empty one leaves its control as it is.
struct Prereglages {
    std::optional<Position_dms> latitude, longitude;
    std::optional<int32_t> altitude;        // m
    std::optional<int32_t> vitesse;         // km/h
    std::optional<int32_t> montee;          // m/s
    std::optional<int32_t> route, route_10; // whole degrees, then tenths x 10 as the field
    std::optional<int32_t> sequence;        // s
    std::optional<int32_t> nb_sat;          // satellites in use, 0 to 9
    std::optional<int32_t> hdop_1, hdop_2;  // the HDOP's units and tenths, 0 to 9 each
    std::optional<bool> position_valide;    // the fix validity: "Y" or "N"
    std::optional<char> mode_indicateur;    // the mode letter as sent: A, D, E or N
    std::optional<bool> gga, vtg, rmc;      // the sentence check boxes
};

// A run without the window (--headless) and what ends it.
struct Sans_fenetre {
    bool actif = false;
    std::optional<uint64_t> ticks;   // stop after this many ticks
    std::optional<int64_t> duree_ms; // stop after this long
    bool sortie_standard = false;    // the emitted bytes also on stdout
    bool bavard = false;             // one line per tick on stderr
    QString image_carte, image_ciel; // the map and the sky as PNG at the end; empty: none
};

struct Reglages {
    Options_sortie options;
    // Names (from table_options()) of the options the command line set: they win over the
    // INI for this run and are never written back.
    QSet<QString> imposees;
    // The outputs the command line named: on for this run in place of the INI's, never
    // written back.
    Sorties_demandees sorties;
    // --sentences was given: the sentences beyond the three too (in options.trames) win over
    // the INI for this run.
    bool trames_imposees = false;

    Prereglages champs;
    bool demarrer = false;               // validate at start-up
    std::optional<int32_t> port;         // 1..4, in place of RS232.cfg's line 1
    std::optional<int32_t> vitesse_port; // 4800 or 9600, in place of line 2

    bool sans_ini = false;      // --no-ini: simu_gps.ini neither read nor written
    QString chemin_journal;     // --log: the log in place of mesure.txt; empty for mesure.txt
    QString enregistrement_gpx; // --record-gpx: the fixes sent, as a GPX track; empty for none

    Sans_fenetre sans_fenetre;

    QString chemin_scenario;                // --scenario: the file its [scenario] keys and timeline came from
    Chronologie chronologie;                // that file's timeline
    QString sauver_scenario;                // --save-scenario: write the settings there and emit nothing
    QString rejeu;                          // --replay: the log replayed; "-" for standard input
    std::optional<int64_t> rejeu_depuis_ms; // --replay-from, milliseconds of the day
};
