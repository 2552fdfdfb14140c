#pragma once
// A route: points on the WGS84 ellipsoid, each leg the geodesic between two of them, with the
// distance from the first point to each one worked out once.
#include <cstddef>
#include <optional>
#include <vector>

// A point as read: degrees, metres, seconds from any origin.
struct Point_itineraire {
    double lat = 0, lon = 0;
    std::optional<double> alt;
    std::optional<double> temps;
};

class Itineraire {
public:
    struct Sommet {
        double lat = 0, lon = 0;
        double alt = 0;   // when every point has one
        double temps = 0; // seconds after the first point, when every point has one
        double cumul = 0; // metres along the legs from the first point
    };

    // Equal consecutive points are merged (no leg of zero length), except when the route is
    // followed at its own times: there a point repeated is a wait.
    Itineraire(const std::vector<Point_itineraire>& points, bool garder_attentes = false);

    std::size_t nombre() const { return sommets_.size(); }
    const Sommet& sommet(std::size_t i) const { return sommets_[i]; }
    const std::vector<Sommet>& sommets() const { return sommets_; }
    bool avec_altitude() const { return avec_altitude_; }
    bool avec_temps() const { return avec_temps_; }
    // First to last point along the legs.
    double longueur_m() const { return sommets_.empty() ? 0 : sommets_.back().cumul; }
    // The closing leg, from the last point back to the first.
    double longueur_fermeture_m() const { return fermeture_m_; }

private:
    std::vector<Sommet> sommets_;
    bool avec_altitude_ = false, avec_temps_ = false;
    double fermeture_m_ = 0;
};
