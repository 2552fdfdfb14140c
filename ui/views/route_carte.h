#pragma once
// The run's route and true position as the map takes them.
#include "ciel_calcule.h"
#include "itineraire.h"
#include "modele_carte.h"

#include <vector>

// Every vertex in order; none without a route.
inline std::vector<Point_route> points_route(const Itineraire* itineraire) {
    std::vector<Point_route> points;
    if (!itineraire)
        return points;
    points.reserve(itineraire->nombre());
    for (const Itineraire::Sommet& s : itineraire->sommets())
        points.push_back({s.lat, s.lon, s.alt});
    return points;
}

inline Point_geo point_carte(const Position_geo& p) {
    return {p.latitude, p.longitude};
}
