#include "ciel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;
// Both periods divide a day, so the sky is the same just before and just after midnight.
constexpr double periode_elevation_s = 6 * 3600.0;
constexpr double periode_azimut_s = 12 * 3600.0;

constexpr int32_t prn_du_rang[max_sat_en_vue] = {2, 5, 7, 9, 12, 13, 15, 17, 19, 20, 24, 25, 28, 29, 30, 31};

} // namespace

std::vector<Satellite> ciel_synthetique(int32_t Nb_sat, double secondes_du_jour) {
    const int32_t utilises = std::clamp(Nb_sat, 0, max_sat_utilises);
    const int32_t en_vue = utilises == 0 ? 0 : utilises + sat_en_plus;
    std::vector<Satellite> ciel;
    ciel.reserve(static_cast<size_t>(en_vue));
    for (int32_t i = 0; i < en_vue; ++i) {
        // Phases spread by the golden angle, so no two satellites move together.
        const double phase = i * 2.399963229728653;
        const double el = 45 + 35 * std::sin(2 * pi * secondes_du_jour / periode_elevation_s + phase);
        double az = std::fmod(phase * 180 / pi + 360 * secondes_du_jour / periode_azimut_s, 360.0);
        if (az < 0) {
            az += 360;
        }
        Satellite s;
        s.prn = prn_du_rang[i];
        s.elevation = static_cast<int32_t>(std::lround(el));
        s.azimut = static_cast<int32_t>(std::lround(az)) % 360;
        // Stronger high in the sky, as through less atmosphere.
        s.snr = static_cast<int32_t>(std::lround(22 + el / 3)) + i % 4 * 2;
        s.utilise = i < utilises;
        ciel.push_back(s);
    }
    return ciel;
}
