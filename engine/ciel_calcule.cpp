#include "ciel_calcule.h"

#include <GeographicLib/Geocentric.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;
// The week number of a YUMA almanac wraps every 1024 weeks.
constexpr double cycle_semaines_s = 1024 * secondes_semaine;

int32_t numero_nmea(Constellation c, int32_t prn) {
    return c == Constellation::GLONASS ? 64 + prn : prn;
}

// About 20 dB-Hz at the mask and 50 at the zenith, with a slow wander of a dB or two of its own.
int32_t snr(const Satellite_vu& s, double masque, double t) {
    const double montee = std::clamp((s.elevation - masque) / (90 - masque), 0.0, 1.0);
    const double variation =
        1.5 * std::sin(t / 97.0 + s.numero_nmea * 1.7 + static_cast<int>(s.constellation));
    return static_cast<int32_t>(std::lround(std::clamp(20 + 30 * montee + variation, 0.0, 99.0)));
}

} // namespace

const char* talker_constellation(Constellation c) {
    static constexpr std::array<const char*, nb_constellations> talkers = {"GP", "GL", "GA", "GB"};
    return talkers[static_cast<size_t>(c)];
}

int32_t id_systeme(Constellation c) {
    return static_cast<int32_t>(c) + 1;
}

Ciel_calcule calculer_ciel(const Options_ciel& options, const Position_geo& recepteur, double t) {
    const GeographicLib::Geocentric& terre = GeographicLib::Geocentric::WGS84();
    double X = 0, Y = 0, Z = 0;
    // Columns of M: east, north and up in Earth-fixed axes.
    std::vector<double> M(9);
    terre.Forward(recepteur.latitude, recepteur.longitude, recepteur.altitude, X, Y, Z, M);
    const double masque = std::clamp(options.masque_deg, 0, 89);

    Ciel_calcule ciel;
    ciel.calcule = true;
    ciel.vraie = recepteur;
    ciel.emise = recepteur;
    for (int k = 0; k < nb_constellations; ++k) {
        const auto c = static_cast<Constellation>(k);
        if (!(options.constellations & bit_constellation(c)))
            continue;
        const bool almanach = c == Constellation::GPS && options.orbites_almanach;
        const std::vector<Orbite>& orbites = almanach ? *options.orbites_almanach : orbites_integrees(c);
        const size_t debut = ciel.en_vue.size();
        for (const Orbite& o : orbites) {
            if (o.sante != 0)
                continue;
            // The almanac's week is known modulo 1024: the full week nearest the time asked.
            const double te =
                almanach ? t - cycle_semaines_s * std::round((t - o.t_reference) / cycle_semaines_s) : t;
            const Ecef p = position_satellite(o, te);
            const double dx = p.x - X, dy = p.y - Y, dz = p.z - Z;
            const double est = M[0] * dx + M[3] * dy + M[6] * dz;
            const double nord = M[1] * dx + M[4] * dy + M[7] * dz;
            const double haut = M[2] * dx + M[5] * dy + M[8] * dz;
            const double el = std::atan2(haut, std::hypot(est, nord)) * 180 / pi;
            if (el < masque)
                continue;
            double az = std::atan2(est, nord) * 180 / pi;
            if (az < 0)
                az += 360;
            Satellite_vu s;
            s.constellation = c;
            s.prn = o.prn;
            s.numero_nmea = numero_nmea(c, o.prn);
            s.azimut = az;
            s.elevation = el;
            s.snr = snr(s, masque, t);
            ciel.en_vue.push_back(s);
        }
        const auto premier = ciel.en_vue.begin() + static_cast<std::ptrdiff_t>(debut);
        std::sort(premier, ciel.en_vue.end(),
                  [](const Satellite_vu& a, const Satellite_vu& b) { return a.elevation > b.elevation; });
        const auto utilises =
            std::min<std::ptrdiff_t>(ciel.en_vue.end() - premier, max_utilises_par_constellation);
        for (auto i = premier; i != premier + utilises; ++i)
            i->utilise = true;
    }
    std::vector<Direction_satellite> directions;
    directions.reserve(ciel.en_vue.size());
    for (const Satellite_vu& s : ciel.en_vue) {
        if (s.utilise)
            directions.push_back({s.azimut, s.elevation});
    }
    ciel.nb_utilises = static_cast<int32_t>(directions.size());
    if (ciel.en_vue.size() >= 4)
        ciel.dops = calculer_dops(directions);
    return ciel;
}
