#include "itineraire.h"

#include "tranches_paralleles.h"

#include <algorithm>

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
        }
        sommets_.push_back(s);
    }
    // Each leg's length on its own (in `cumul` for now, the legs shared among threads), then
    // summed in order: the same sums as leg after leg.
    en_tranches_paralleles(sommets_.size(), 20000, [this, &wgs84](std::size_t debut, std::size_t fin) {
        for (std::size_t i = std::max<std::size_t>(debut, 1); i < fin; ++i) {
            wgs84.Inverse(sommets_[i - 1].lat, sommets_[i - 1].lon, sommets_[i].lat, sommets_[i].lon,
                          sommets_[i].cumul);
        }
    });
    for (std::size_t i = 1; i < sommets_.size(); ++i)
        sommets_[i].cumul += sommets_[i - 1].cumul;
    if (sommets_.size() > 1) {
        wgs84.Inverse(sommets_.back().lat, sommets_.back().lon, sommets_.front().lat, sommets_.front().lon,
                      fermeture_m_);
    }
}
