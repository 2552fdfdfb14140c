#include "estime.h"

#include <GeographicLib/Ellipsoid.hpp>
#include <GeographicLib/Math.hpp>
#include <GeographicLib/Rhumb.hpp>

#include <cmath>

namespace {

constexpr long double pi = 3.14159265358979323846264338327950288L;

int32_t produit_32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<int64_t>(a) * b);
}

long double secondes(int32_t millisecondes) {
    // Divided rather than multiplied by 0.001, so that 1000 ms is exactly one second.
    return static_cast<long double>(millisecondes) / 1000;
}

// A latitude beyond a pole (as the motion would carry it on, unfolded) back on the globe: it comes
// down on the other side, with the longitude moved by 180 degrees. Returns whether it was folded
// an odd number of times.
bool replier_latitude(long double& lat, long double& lon) {
    if (lat >= -90 && lat <= 90) {
        return false;
    }
    lat = std::remainder(lat, 360.0L); // [-180, 180]: whole turns over both poles change nothing
    if (lat > 90 || lat < -90) {
        lat = (lat > 0 ? 180 : -180) - lat;
        lon += 180;
        return true;
    }
    return false;
}

// [-180, 180): 180 itself is written 180 W.
long double ramener_longitude(long double lon) {
    if (lon >= -180 && lon < 180) {
        return lon;
    }
    lon = std::remainder(lon, 360.0L);
    return lon >= 180 ? lon - 360 : lon;
}

// The course the sentences carry ("Route.Route_10"), read as a decimal number of degrees.
long double route_decimale(int32_t degres_suivis, int32_t Route_10) {
    const long double degres = degres_suivis;
    if (Route_10 < 0) {
        return degres + Route_10 * 0.1L;
    }
    // "45.30", "45.3" and "45.35": the digits of Route_10 after the point.
    long double diviseur = 10;
    while (diviseur <= Route_10) {
        diviseur *= 10;
    }
    return degres + Route_10 / diviseur;
}

} // namespace

Mouvement_realise Estime::demarrer(const Demande_mouvement& demande, const Mouvement_realise& depart) {
    Sens_inverse_ = false;
    Mouvement_realise m = depart;
    m.Route_fond = route_suivie(demande);
    m.Route_10_fond = demande.Route_10;
    m.V_fond = demande.V_Horizontale;
    m.V_montee = demande.V_Verticale;
    return m;
}

Mouvement_realise Estime::pas(const Demande_mouvement& demande, const Duree_pas& duree,
                              const Mouvement_realise& avant) {
    Mouvement_realise m = avant;
    const long double montee = duree.au_milliseconde
                                   ? demande.V_Verticale * secondes(duree.Delta_t_ms)
                                   : static_cast<long double>(produit_32(demande.V_Verticale, duree.Delta_t));
    m.Altitude_courante = m.Altitude_courante + montee;

    const long double metres_par_seconde =
        static_cast<long double>(produit_32(demande.V_Horizontale, 1000)) * (1.0L / 3600);
    const long double increment = duree.au_milliseconde ? metres_par_seconde * secondes(duree.Delta_t_ms)
                                                        : metres_par_seconde * duree.Delta_t;
    m.Distance = m.Distance + increment;
    const Reel48 Distance_pas = increment;
    deplacer(m, demande, Distance_pas);

    m.Route_fond = route_suivie(demande);
    m.Route_10_fond = demande.Route_10;
    m.V_fond = demande.V_Horizontale;
    m.V_montee = demande.V_Verticale;
    return m;
}

int32_t Estime::route_suivie(const Demande_mouvement& demande) const {
    if (!Sens_inverse_) {
        return demande.Route;
    }
    return static_cast<int32_t>(((static_cast<int64_t>(demande.Route) + 180) % 360 + 360) % 360);
}

void Estime::replier(long double& lat, long double& lon) {
    if (replier_latitude(lat, lon)) {
        Sens_inverse_ = !Sens_inverse_;
    }
}

void Estime::poser_sur_le_globe(Mouvement_realise& m, long double lat, long double lon) {
    replier(lat, lon);
    m.Lat_courante = lat;
    m.Long_courante = ramener_longitude(lon);
}

void Estime_plate::deplacer(Mouvement_realise& m, const Demande_mouvement& demande, Reel48 Distance_pas) {
    const Reel48 Route_degres = route_suivie(demande) + demande.Route_10 * 0.1L;
    const Reel48 Distance_pas_NM = Distance_pas * (1.0L / 1852);
    const long double angle = ((Route_degres * 2) * pi) * (1.0L / 360);
    Reel48 Delta_lat = std::cos(angle) * Distance_pas_NM;
    Reel48 Delta_long = std::sin(angle) * Distance_pas_NM;
    Delta_lat = Delta_lat * (1.0L / 60);
    Delta_long = Delta_long * (1.0L / 60);
    const Reel48 lat = Delta_lat + m.Lat_courante;
    const Reel48 lon = Delta_long + m.Long_courante;
    poser_sur_le_globe(m, lat, lon);
}

// A rhumb line covers s x cos(azimuth) of meridian arc. A step that would reach or pass a pole
// goes over it along the meridian: a rhumb line other than a meridian winds round the pole without
// end, so its longitude there has no value.
void Estime_ellipsoide::deplacer(Mouvement_realise& m, const Demande_mouvement& demande,
                                 Reel48 Distance_pas) {
    if (Distance_pas == 0.0L) {
        return;
    }
    using GeographicLib::Ellipsoid;
    const Ellipsoid& wgs84 = Ellipsoid::WGS84();
    const double azimut = static_cast<double>(route_decimale(route_suivie(demande), demande.Route_10));
    const double s = static_cast<double>(static_cast<long double>(Distance_pas));
    const double lat = static_cast<double>(static_cast<long double>(m.Lat_courante));
    const double lon = static_cast<double>(static_cast<long double>(m.Long_courante));
    // Rectifying latitude: the meridian arc from the equator, 90 degrees at the pole.
    const double mu =
        wgs84.RectifyingLatitude(lat) + s * GeographicLib::Math::cosd(azimut) * 90 / wgs84.QuarterMeridian();
    if (std::abs(mu) < 90) {
        double lat2 = 0, lon2 = 0;
        GeographicLib::Rhumb::WGS84().Direct(lat, lon, azimut, s, lat2, lon2);
        poser_sur_le_globe(m, lat2, lon2);
        return;
    }
    long double mu_replie = mu, lon2 = lon;
    replier(mu_replie, lon2);
    poser_sur_le_globe(m, wgs84.InverseRectifyingLatitude(static_cast<double>(mu_replie)), lon2);
}

std::unique_ptr<Estime> nouvelle_estime(Mouvement modele) {
    if (modele == Mouvement::ellipsoide) {
        return std::make_unique<Estime_ellipsoide>();
    }
    return std::make_unique<Estime_plate>();
}
