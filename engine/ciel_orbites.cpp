#include "ciel_orbites.h"

#include <array>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double mu = 3.986005e14;                 // m^3/s^2, as in the almanac algorithm
constexpr double rotation_terre = 7.2921151467e-5; // rad/s
constexpr double degre = pi / 180;

// Days from 1 January 1970 of a civil date (proleptic Gregorian).
int64_t jours_civils(int64_t a, int64_t m, int64_t j) {
    a -= m <= 2;
    const int64_t ere = (a >= 0 ? a : a - 399) / 400;
    const int64_t annee_ere = a - ere * 400;
    const int64_t jour_annee = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + j - 1;
    const int64_t jour_ere = annee_ere * 365 + annee_ere / 4 - annee_ere / 100 + jour_annee;
    return ere * 146097 + jour_ere - 719468;
}

// The Earth-fixed longitude of a node of right ascension `ra` (degrees) at the reference instant
// of the built-in orbits, whose Greenwich hour angle is `gha` (degrees).
double longitude_noeud(double ra, double gha) {
    return std::remainder((ra - gha) * degre, 2 * pi);
}

// A circular orbit in a plane of right ascension `ra`, at argument of latitude `u` (degrees).
Orbite circulaire(Constellation c, int32_t prn, double t0, double gha, double a, double i, double derive,
                  double ra, double u) {
    Orbite o;
    o.constellation = c;
    o.prn = prn;
    o.t_reference = t0;
    o.racine_a = std::sqrt(a);
    o.inclinaison = i * degre;
    o.derive_noeud = derive;
    // The almanac's node is the one at the start of the reference week.
    o.noeud = longitude_noeud(ra, gha) + rotation_terre * std::fmod(t0, secondes_semaine);
    o.anomalie_moyenne = u * degre;
    return o;
}

// The GPS plan's reference instant: 1 July 1993 0 h UTC, Greenwich hour angle 18 h 36 min 14.4 s.
std::vector<Orbite> gps() {
    struct Place {
        double ra, u;
        int32_t prn;
    };
    constexpr double A = 272.847, B = 332.847, C = 32.847, D = 92.847, E = 152.847, F = 212.847;
    // The 24 slots, then the spares, each a little ahead of a slot of its plane.
    constexpr std::array<Place, 31> places = {{
        {A, 268.126, 9},  {A, 161.786, 31}, {A, 11.676, 8},   {A, 41.806, 27},  {B, 80.956, 30},
        {B, 173.336, 2},  {B, 309.976, 20}, {B, 204.376, 22}, {C, 111.876, 16}, {C, 11.796, 6},
        {C, 339.666, 28}, {C, 241.556, 3},  {D, 135.226, 24}, {D, 265.446, 4},  {D, 35.156, 21},
        {D, 167.356, 11}, {E, 197.046, 18}, {E, 302.596, 10}, {E, 66.066, 7},   {E, 333.686, 5},
        {F, 238.886, 26}, {F, 345.226, 13}, {F, 105.206, 14}, {F, 135.346, 15}, {A, 101.0, 1},
        {B, 24.0, 12},    {C, 180.0, 17},   {D, 310.0, 19},   {E, 130.0, 23},   {F, 20.0, 25},
        {B, 250.0, 29},
    }};
    const double t0 = temps_gps(1993, 7, 1, 0);
    const double gha = (18 + 36 / 60.0 + 14.4 / 3600.0) * 15;
    const double derive = -4.4874e-7 * degre;
    std::vector<Orbite> v;
    for (const Place& p : places)
        v.push_back(circulaire(Constellation::GPS, p.prn, t0, gha, 26559.7e3, 55, derive, p.ra, p.u));
    return v;
}

// A Walker constellation of 24 in three planes, phased by 15 degrees from plane to plane, whose
// reference instant has its first node on the Greenwich meridian.
std::vector<Orbite> walker(Constellation c, const std::array<int32_t, 24>& prn, double a, double i,
                           double derive) {
    const double t0 = temps_gps(2020, 1, 5, 0);
    std::vector<Orbite> v;
    for (int plan = 0; plan < 3; ++plan) {
        for (int k = 0; k < 8; ++k) {
            v.push_back(circulaire(c, prn[static_cast<size_t>(plan * 8 + k)], t0, 0, a, i, derive,
                                   plan * 120.0, k * 45.0 + plan * 15.0));
        }
    }
    return v;
}

std::array<int32_t, 24> un_a_24() {
    std::array<int32_t, 24> n{};
    for (int32_t k = 0; k < 24; ++k)
        n[static_cast<size_t>(k)] = k + 1;
    return n;
}

} // namespace

double temps_gps(int annee, int mois, int jour, double secondes_utc) {
    const int64_t jours = jours_civils(annee, mois, jour) - jours_civils(1980, 1, 6);
    return static_cast<double>(jours) * 86400.0 + secondes_utc + secondes_gps_moins_utc;
}

Ecef position_satellite(const Orbite& o, double t) {
    const double a = o.racine_a * o.racine_a;
    const double n = std::sqrt(mu / (a * a * a));
    const double tk = t - o.t_reference;
    const double M = o.anomalie_moyenne + n * tk;
    const double e = o.excentricite;
    // Kepler's equation by Newton's method; a few steps reach the double's precision for e < 0.1.
    double E = M;
    for (int k = 0; k < 8; ++k) {
        const double d = (E - e * std::sin(E) - M) / (1 - e * std::cos(E));
        E -= d;
        if (std::fabs(d) < 1e-13)
            break;
    }
    const double nu = std::atan2(std::sqrt(1 - e * e) * std::sin(E), std::cos(E) - e);
    const double phi = nu + o.perigee;
    const double r = a * (1 - e * std::cos(E));
    const double xp = r * std::cos(phi), yp = r * std::sin(phi);
    // The node at the reference instant, then moved by its drift and the Earth's rotation.
    const double toa = std::fmod(o.t_reference, secondes_semaine);
    const double omega = o.noeud + (o.derive_noeud - rotation_terre) * tk - rotation_terre * toa;
    const double ci = std::cos(o.inclinaison), si = std::sin(o.inclinaison);
    const double co = std::cos(omega), so = std::sin(omega);
    return {xp * co - yp * ci * so, xp * so + yp * ci * co, yp * si};
}

const std::vector<Orbite>& orbites_integrees(Constellation c) {
    // GLONASS: 25 510 km, 64.8 degrees; Galileo: 29 600 km, 56 degrees; BeiDou MEO: 27 906 km, 55.
    static const std::vector<Orbite> tables[nb_constellations] = {
        gps(),
        walker(Constellation::GLONASS, un_a_24(), 25510e3, 64.8, -5.8e-9),
        walker(Constellation::Galileo, un_a_24(), 29600e3, 56, -5.2e-9),
        walker(Constellation::BeiDou, {11, 12, 14, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                                       28, 29, 30, 32, 33, 34, 35, 36, 37, 41, 42, 43},
               27906e3, 55, -6.7e-9),
    };
    return tables[static_cast<int>(c)];
}
