#include "mouvement.h"

#include "format.h"

#include <GeographicLib/Ellipsoid.hpp>
#include <GeographicLib/Math.hpp>
#include <GeographicLib/Rhumb.hpp>

#include <cmath>

namespace {

constexpr long double pi = 3.14159265358979323846264338327950288L;

// Products of 32-bit integers wrap like the registers they were sized for, instead of
// being undefined when a typed value is out of the control's range.
int32_t produit_32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<int64_t>(a) * b);
}

// A latitude beyond a pole (as the motion would carry it on, unfolded) back on the globe: it comes
// down on the other side, with the longitude moved by 180 degrees and the travel turned round.
// Returns whether it was folded an odd number of times.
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

// Stores the position; one on the globe is stored as it is.
void poser_sur_le_globe(Etat_simulation& etat, long double lat, long double lon) {
    if (replier_latitude(lat, lon)) {
        etat.Sens_inverse = !etat.Sens_inverse;
    }
    etat.Lat_courante = lat;
    etat.Long_courante = ramener_longitude(lon);
}

void avancer_a_plat(Etat_simulation& etat, Reel48 Distance_pas) {
    const Reel48 Route_degres = route_suivie(etat) + etat.Route_10 * 0.1L;
    const Reel48 Distance_pas_NM = Distance_pas * (1.0L / 1852);
    const long double angle = ((Route_degres * 2) * pi) * (1.0L / 360);
    Reel48 Delta_lat = std::cos(angle) * Distance_pas_NM;
    Reel48 Delta_long = std::sin(angle) * Distance_pas_NM;
    Delta_lat = Delta_lat * (1.0L / 60);
    Delta_long = Delta_long * (1.0L / 60);
    const Reel48 lat = Delta_lat + etat.Lat_courante;
    const Reel48 lon = Delta_long + etat.Long_courante;
    poser_sur_le_globe(etat, lat, lon);
}

// A rhumb line covers s x cos(azimuth) of meridian arc. A step that would reach or pass a pole
// goes over it along the meridian: a rhumb line other than a meridian winds round the pole without
// end, so its longitude there has no value.
void avancer_sur_l_ellipsoide(Etat_simulation& etat, Reel48 Distance_pas) {
    if (Distance_pas == 0.0L) {
        return;
    }
    using GeographicLib::Ellipsoid;
    const Ellipsoid& wgs84 = Ellipsoid::WGS84();
    const double azimut = static_cast<double>(route_des_trames(etat));
    const double s = static_cast<double>(static_cast<long double>(Distance_pas));
    const double lat = static_cast<double>(static_cast<long double>(etat.Lat_courante));
    const double lon = static_cast<double>(static_cast<long double>(etat.Long_courante));
    // Rectifying latitude: the meridian arc from the equator, 90 degrees at the pole.
    const double mu =
        wgs84.RectifyingLatitude(lat) + s * GeographicLib::Math::cosd(azimut) * 90 / wgs84.QuarterMeridian();
    if (std::abs(mu) < 90) {
        double lat2 = 0, lon2 = 0;
        GeographicLib::Rhumb::WGS84().Direct(lat, lon, azimut, s, lat2, lon2);
        poser_sur_le_globe(etat, lat2, lon2);
        return;
    }
    long double mu_replie = mu, lon2 = lon;
    if (replier_latitude(mu_replie, lon2)) {
        etat.Sens_inverse = !etat.Sens_inverse;
    }
    poser_sur_le_globe(etat, wgs84.InverseRectifyingLatitude(static_cast<double>(mu_replie)), lon2);
}

} // namespace

int32_t route_suivie(const Etat_simulation& etat) {
    if (!etat.Sens_inverse) {
        return etat.Route;
    }
    return static_cast<int32_t>(((static_cast<int64_t>(etat.Route) + 180) % 360 + 360) % 360);
}

long double route_des_trames(const Etat_simulation& etat) {
    const long double degres = route_suivie(etat);
    if (etat.Route_10 < 0) {
        return degres + etat.Route_10 * 0.1L;
    }
    // "45.30", "45.3" and "45.35": the digits of Route_10 after the point.
    long double diviseur = 10;
    while (diviseur <= etat.Route_10) {
        diviseur *= 10;
    }
    return degres + etat.Route_10 / diviseur;
}

int32_t pas_de_temps(int32_t Heure_precedente_s, int32_t Heure_courante_s) {
    const int32_t difference =
        static_cast<int32_t>(static_cast<int64_t>(Heure_courante_s) - Heure_precedente_s);
    if (difference >= 0) {
        return difference;
    }
    // The seconds of the day restart at midnight: 23:59:59 then 00:00:00 is one second, so a
    // fall of more than half a day (late capture, then an early one) gets one day added.
    if (difference < -secondes_par_jour / 2) {
        return difference + secondes_par_jour;
    }
    // Any other fall is a clock set back (by hand, by the end of summer time): no motion for
    // this tick rather than a whole day of it; the captures move on as usual.
    return 0;
}

Textes_altitude avancer_altitude(Etat_simulation& etat) {
    etat.Altitude_courante =
        etat.Altitude_courante + static_cast<long double>(produit_32(etat.V_Verticale, etat.Delta_t));
    const Reel48 pieds = etat.Altitude_courante * 3.3L;
    return {texte_fixe(etat.Altitude_courante, 1, 5), texte_fixe(pieds, 1, 7)};
}

Reel48 avancer_distance(Etat_simulation& etat, std::string& Label_distance) {
    const long double increment =
        (static_cast<long double>(produit_32(etat.V_Horizontale, 1000)) * (1.0L / 3600)) * etat.Delta_t;
    etat.Distance = etat.Distance + increment;
    const Reel48 Distance_pas = increment;
    Label_distance = texte_fixe(etat.Distance, 0, 8);
    return Distance_pas;
}

void avancer_position(Etat_simulation& etat, Reel48 Distance_pas, Mouvement mouvement) {
    if (mouvement == Mouvement::ellipsoide) {
        avancer_sur_l_ellipsoide(etat, Distance_pas);
    } else {
        avancer_a_plat(etat, Distance_pas);
    }
}
