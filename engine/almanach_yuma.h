#pragma once
// A GPS almanac in YUMA form: one record per satellite, a header line of asterisks, then thirteen
// "name: value" lines (ID, Health, Eccentricity, Time of Applicability, Orbital Inclination,
// Rate of Right Ascen, SQRT(A), Right Ascen at Week, Argument of Perigee, Mean Anom, Af0, Af1,
// week). The week is kept as written, often modulo 1024.
#include "ciel_orbites.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

enum class Refus_yuma {
    vide,             // no record at all
    ligne_inconnue,   // neither a header nor a known field
    hors_fiche,       // a field before any header
    valeur,           // not a number, or out of its range
    double_champ,     // the same field twice in a record
    fiche_incomplete, // a record cut before its thirteen fields
    prn_double,       // two records for one satellite
};

struct Erreur_yuma {
    int32_t ligne = 0; // from 1
    Refus_yuma refus = Refus_yuma::vide;
};

struct Almanach_yuma {
    std::vector<Orbite> orbites; // healthy or not, in the file's order
    std::optional<Erreur_yuma> erreur;
};

Almanach_yuma lire_almanach_yuma(std::string_view texte);
