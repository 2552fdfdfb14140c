#pragma once
// Sentence fields and display texts of one coordinate, from the current position.
#include <string>

struct Champs_position {
    std::string degres_trame, minutes_trame, decimales_trame, hemisphere_trame;
    std::string champ;         // ddmm.mmmm or dddmm.mmmm
    std::string label_decimal; // +45.4701111
    std::string label_dms;     // Lat:   45°N 28' 12.40"
};

Champs_position champs_latitude(long double Lat_courante);
Champs_position champs_longitude(long double Long_courante);
