#pragma once
// The map's view: a local equirectangular projection about its centre, east scaled by the
// metres of a degree of longitude there and north by those of a degree of latitude (both on the
// WGS84 ellipsoid), and a scale in metres per pixel. Good to a fraction of a pixel over the
// few tens of kilometres a bench route spans; the antimeridian is not handled.
#include "modele_carte.h"

struct Pixel {
    double x = 0, y = 0;
};

class Vue_carte {
public:
    Vue_carte(double largeur = 1200, double hauteur = 900);

    void redimensionner(double largeur, double hauteur);
    void centrer(Point_geo centre);
    // Metres per pixel, kept within [0.01, 100000].
    void definir_echelle(double metres_par_pixel);
    // Zooms by `facteur` (> 1 nearer) keeping the place under `pixel` where it is.
    void zoomer(double facteur, Pixel pixel);
    // Moves the map by this many pixels (the view's content follows the pointer).
    void deplacer(double dx, double dy);
    // Everything in `e` in view, with `marge` pixels on each side (room for the arrow of the
    // position, the north arrow and the scale).
    void ajuster(const Emprise& e, double marge = 80);

    Pixel projeter(Point_geo p) const;
    Point_geo inverser(Pixel p) const;

    Point_geo centre() const { return centre_; }
    double echelle() const { return metres_par_pixel_; }
    double largeur() const { return largeur_; }
    double hauteur() const { return hauteur_; }
    double metres_par_degre_lat() const { return m_lat_; }
    double metres_par_degre_lon() const { return m_lon_; }

private:
    double largeur_, hauteur_;
    Point_geo centre_{};
    double metres_par_pixel_ = 10;
    double m_lat_ = 0, m_lon_ = 0;
};
