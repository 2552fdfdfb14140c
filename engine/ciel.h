#pragma once
// A synthetic sky: the satellites in use and a few more in view, each moving slowly and
// smoothly with the time of day, the same sky for the same time on every run.
#include "ciel_orbites.h"

#include <cstdint>
#include <vector>

struct Satellite {
    int32_t prn = 0;
    int32_t elevation = 0; // degrees, 10 .. 80
    int32_t azimut = 0;    // degrees, 0 .. 359
    int32_t snr = 0;       // dB-Hz; snr_inconnu when not tracked
    bool utilise = false;  // in the fix
    Constellation constellation = Constellation::GPS;
};

inline constexpr int32_t max_sat_utilises = 12; // the PRN slots of GSA
inline constexpr int32_t sat_en_plus = 4;       // in view beside those in use
inline constexpr int32_t max_sat_en_vue = max_sat_utilises + sat_en_plus;
// A satellite in view but not tracked: GSV leaves its SNR field empty.
inline constexpr int32_t snr_inconnu = -1;

// Nb_sat satellites in use (brought into 0 .. 12), then sat_en_plus more in view; none at all
// when none is in use. The satellites in use come first, in increasing PRN order.
std::vector<Satellite> ciel_synthetique(int32_t Nb_sat, double secondes_du_jour);
