#pragma once
// What the views read of one burst, from its own sentences as they were sent: the fix (GGA, RMC
// or GLL, any talker), course and speed (RMC, VTG), and the sky (GSV, with GSA for the
// satellites used). A sentence that does not read is left out; the others still count.
#include "trace_bornee.h"

#include <optional>
#include <string>
#include <vector>

// The satellite's system, from the sentence's talker, or for "GN" from its number.
enum class Constellation_lue { gps, glonass, galileo, beidou, sbas, autre };

struct Satellite_lu {
    Constellation_lue constellation = Constellation_lue::gps;
    int numero = 0;
    std::optional<double> elevation; // degrees; empty when the sentence gives none
    std::optional<double> azimut;    // degrees from north, clockwise
    std::optional<int> snr;          // dB-Hz; empty when not tracked
    bool utilise = false;            // listed by a GSA of the same burst
};

struct Fix_lu {
    Point_geo position;
    std::optional<double> altitude; // metres
    std::optional<double> route;    // course over ground, degrees true
    std::optional<double> vitesse;  // speed over ground, knots
};

struct Rafale_lue {
    std::optional<Fix_lu> fix;                     // the burst's last valid position
    std::optional<std::vector<Satellite_lu>> ciel; // when the burst has GSV sentences
};

Rafale_lue lire_rafale(const std::vector<std::string>& lignes);

// "4528.2067" with "N" -> 45.470112 degrees; nothing when it does not read.
std::optional<double> lire_angle_nmea(const std::string& valeur, const std::string& hemisphere);
