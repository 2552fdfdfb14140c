#include "itineraire.h"

#include <GeographicLib/Geodesic.hpp>

Itineraire::Itineraire(const std::vector<Point_itineraire>& points, bool garder_attentes) {
    avec_altitude_ = !points.empty();
    avec_temps_ = !points.empty();
    for (const Point_itineraire& p : points) {
        avec_altitude_ = avec_altitude_ && p.alt.has_value();
        avec_temps_ = avec_temps_ && p.temps.has_value();
    }
    const GeographicLib::Geodesic& wgs84 = GeographicLib::Geodesic::WGS84();
    sommets_.reserve(points.size());
    const double origine = avec_temps_ ? *points.front().temps : 0;
    for (const Point_itineraire& p : points) {
        Sommet s{p.lat, p.lon, avec_altitude_ ? *p.alt : 0, avec_temps_ ? *p.temps - origine : 0, 0};
        if (!sommets_.empty()) {
            const Sommet& avant = sommets_.back();
            if (s.lat == avant.lat && s.lon == avant.lon && !(garder_attentes && avec_temps_))
                continue;
            double metres = 0;
            wgs84.Inverse(avant.lat, avant.lon, s.lat, s.lon, metres);
            s.cumul = avant.cumul + metres;
        }
        sommets_.push_back(s);
    }
    if (sommets_.size() > 1) {
        wgs84.Inverse(sommets_.back().lat, sommets_.back().lon, sommets_.front().lat, sommets_.front().lon,
                      fermeture_m_);
    }
}
