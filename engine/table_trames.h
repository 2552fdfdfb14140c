#pragma once
// The sentence table: each sentence type once, with its name, its flag in the selection and its
// composer; the rows are in the order a burst carries them. A new sentence is a composer and a row.
#include "options.h"
#include "trames_gnss.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// What the composers of one burst read.
struct Contexte_trames {
    const Champs_tick& champs;
    const Champs_gnss& gnss; // filled when a sentence that needs the sky is selected
    Somme_controle somme;
    Talker talker;
    // ZDA's local zone, seconds ahead of UTC; asked at ZDA's turn.
    std::function<int32_t()> decalage_local_s;
    Version_nmea version = Version_nmea::v2_3;
    std::vector<std::string> annonces; // TXT's texts in this burst, one sentence each
    double bruit_m = 0;                // the position's error (GST's deviations); 0: none
};

struct Type_trame {
    const char* nom; // the type as --sentences and simu_gps.ini write it: "GGA"
    bool Selection_trames::*choisie;
    std::vector<std::string> (*composer)(const Contexte_trames&);
    bool ciel;          // reads the satellites and dilutions (Champs_gnss)
    bool sans_fix_vide; // the fix-lost fault empties some of its fields
};

// GGA, GSA, GSV, VTG, RMC, GLL, ZDA, HDT, GST, GNS, TXT.
std::span<const Type_trame> table_trames();

// Whether a selected sentence reads the sky.
bool ciel_demande(const Selection_trames& selection);
