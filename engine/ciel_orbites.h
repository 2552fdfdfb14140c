#pragma once
// Satellites on Keplerian orbits, propagated as a receiver propagates an almanac: mean motion,
// Kepler's equation, argument of latitude, node corrected for the Earth's rotation. Times are
// GPS seconds since 6 January 1980 00:00.
#include <cstdint>
#include <vector>

enum class Constellation : uint8_t { GPS, GLONASS, Galileo, BeiDou };
inline constexpr int nb_constellations = 4;

// One satellite's orbit, in an almanac's terms (radians, metres, seconds).
struct Orbite {
    Constellation constellation = Constellation::GPS;
    int32_t prn = 0; // its own number in its constellation (GLONASS: the slot, 1 .. 24)
    int32_t sante = 0;
    double excentricite = 0;
    double t_reference = 0; // GPS seconds of the reference instant (week and toa)
    double inclinaison = 0;
    double derive_noeud = 0; // rad/s
    double racine_a = 0;     // sqrt(m)
    double noeud = 0;        // longitude of the node at the start of the reference week
    double perigee = 0;
    double anomalie_moyenne = 0;
};

struct Ecef {
    double x = 0, y = 0, z = 0;
};

inline constexpr double secondes_semaine = 604800.0;
inline constexpr double secondes_gps_moins_utc = 18.0;

// Earth-fixed position at GPS time `t`.
Ecef position_satellite(const Orbite& o, double t);

// GPS seconds of a UTC date and time of day (seconds, fractions allowed).
double temps_gps(int annee, int mois, int jour, double secondes_utc);

// The built-in orbits: GPS, the 24 slots of the nominal constellation and 7 spares beside them
// (PRN 1 .. 31); GLONASS, 24 in three planes; Galileo, 24 in three planes; BeiDou, 24 MEO.
const std::vector<Orbite>& orbites_integrees(Constellation c);
