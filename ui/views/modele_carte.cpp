#include "modele_carte.h"

#include <algorithm>

void Modele_carte::ajouter_fix(const Fix_lu& fix) {
    trace_.ajouter(fix.position);
    courant_ = fix;
}

void Modele_carte::effacer() {
    trace_.effacer();
    vraie_.effacer();
    courant_.reset();
}

std::optional<Emprise> Modele_carte::emprise() const {
    std::optional<Emprise> e;
    const auto inclure = [&e](double lat, double lon) {
        if (!e) {
            e = Emprise{lat, lat, lon, lon};
            return;
        }
        e->lat_min = std::min(e->lat_min, lat);
        e->lat_max = std::max(e->lat_max, lat);
        e->lon_min = std::min(e->lon_min, lon);
        e->lon_max = std::max(e->lon_max, lon);
    };
    for (const Point_route& p : route_)
        inclure(p.lat, p.lon);
    trace_.pour_chaque([&](const Point_geo& p) { inclure(p.lat, p.lon); });
    vraie_.pour_chaque([&](const Point_geo& p) { inclure(p.lat, p.lon); });
    return e;
}
