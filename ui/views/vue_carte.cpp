#include "vue_carte.h"

#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double echelle_min = 0.01, echelle_max = 100'000;

// The length of one degree along the meridian and along the parallel at `lat`, from a short
// geodesic on each side.
void metres_par_degre(double lat, double& m_lat, double& m_lon) {
    const GeographicLib::Geodesic& g = GeographicLib::Geodesic::WGS84();
    constexpr double d = 1e-4;
    const double bas = std::max(-90.0, lat - d), haut = std::min(90.0, lat + d);
    double s = 0;
    g.Inverse(bas, 0, haut, 0, s);
    m_lat = s / (haut - bas);
    // Along the parallel, the ellipsoid's radius there (a geodesic would bow towards the pole).
    const double a = g.EquatorialRadius(), f = g.Flattening(), e2 = f * (2 - f);
    const double phi = lat * std::numbers::pi / 180;
    m_lon = std::max(1e-6, a * std::cos(phi) / std::sqrt(1 - e2 * std::sin(phi) * std::sin(phi)) *
                               std::numbers::pi / 180);
}

} // namespace

Vue_carte::Vue_carte(double largeur, double hauteur) : largeur_(largeur), hauteur_(hauteur) {
    metres_par_degre(0, m_lat_, m_lon_);
}

void Vue_carte::redimensionner(double largeur, double hauteur) {
    largeur_ = std::max(1.0, largeur);
    hauteur_ = std::max(1.0, hauteur);
}

void Vue_carte::centrer(Point_geo centre) {
    centre_.lat = std::clamp(centre.lat, -89.9, 89.9);
    centre_.lon = centre.lon;
    metres_par_degre(centre_.lat, m_lat_, m_lon_);
}

void Vue_carte::definir_echelle(double m) {
    metres_par_pixel_ = std::clamp(m, echelle_min, echelle_max);
}

void Vue_carte::zoomer(double facteur, Pixel pixel) {
    const Point_geo sous = inverser(pixel);
    definir_echelle(metres_par_pixel_ / facteur);
    // The place under the pointer back under it; the scale east changes with the centre's
    // latitude, so a second pass takes out what the first left.
    for (int passe = 0; passe < 3; ++passe) {
        const Pixel apres = projeter(sous);
        deplacer(pixel.x - apres.x, pixel.y - apres.y);
    }
}

void Vue_carte::deplacer(double dx, double dy) {
    centrer(inverser({largeur_ / 2 - dx, hauteur_ / 2 - dy}));
}

void Vue_carte::ajuster(const Emprise& e, double marge) {
    centrer({(e.lat_min + e.lat_max) / 2, (e.lon_min + e.lon_max) / 2});
    const double l = std::max(1.0, largeur_ - 2 * marge), h = std::max(1.0, hauteur_ - 2 * marge);
    const double est = (e.lon_max - e.lon_min) * m_lon_, nord = (e.lat_max - e.lat_min) * m_lat_;
    // A lone point is shown at 1 m a pixel.
    definir_echelle(std::max({est / l, nord / h, 1.0 * (est == 0 && nord == 0)}));
}

Pixel Vue_carte::projeter(Point_geo p) const {
    return {largeur_ / 2 + (p.lon - centre_.lon) * m_lon_ / metres_par_pixel_,
            hauteur_ / 2 - (p.lat - centre_.lat) * m_lat_ / metres_par_pixel_};
}

Point_geo Vue_carte::inverser(Pixel p) const {
    return {centre_.lat - (p.y - hauteur_ / 2) * metres_par_pixel_ / m_lat_,
            centre_.lon + (p.x - largeur_ / 2) * metres_par_pixel_ / m_lon_};
}
