#pragma once
// The sky over the receiver from the orbits: each satellite's azimuth and elevation from the
// receiver's WGS84 position, those above the mask in view, the highest twelve of each
// constellation used, and the dilutions of exactly those.
#include "ciel_orbites.h"
#include "dop.h"
#include "options_ciel.h"

#include <cstdint>
#include <optional>
#include <vector>

struct Satellite_vu {
    Constellation constellation = Constellation::GPS;
    int32_t prn = 0;                  // its number in its constellation
    int32_t numero_nmea = 0;          // as GSV and GSA write it (GLONASS 65 .. 96)
    double azimut = 0, elevation = 0; // degrees
    int32_t snr = 0;                  // dB-Hz
    bool utilise = false;
};

struct Position_geo {
    double latitude = 0, longitude = 0, altitude = 0; // degrees, metres above the ellipsoid
};

// What the sky views read: the satellites in view (constellation by constellation, highest
// first), the dilutions, and the true and the emitted position.
struct Ciel_calcule {
    bool calcule = false; // false until a burst computed a sky from orbits
    std::vector<Satellite_vu> en_vue;
    int32_t nb_utilises = 0;
    std::optional<Dops> dops; // none with fewer than four in view
    Position_geo vraie, emise;
};

inline constexpr int32_t max_utilises_par_constellation = 12;

// At GPS time `t`, seen from `recepteur`.
Ciel_calcule calculer_ciel(const Options_ciel& options, const Position_geo& recepteur, double t);

// Two letters of the talker of a constellation: GP, GL, GA, GB.
const char* talker_constellation(Constellation c);
// The NMEA 4.10 system ID: 1 GPS, 2 GLONASS, 3 Galileo, 4 BeiDou.
int32_t id_systeme(Constellation c);
