#include "trames.h"

namespace {

// "ddmm.mmmm,N,dddmm.mmmm,E,": the position as GGA and RMC both carry it.
void ajouter_position(std::string& t, const Champs_tick& c) {
    t += c.latitude.champ;
    t += ",";
    t += c.latitude.hemisphere_trame;
    t += ",";
    t += c.longitude.champ;
    t += ",";
    t += c.longitude.hemisphere_trame;
    t += ",";
}

} // namespace

std::string composer_GPGGA(const Champs_tick& c) {
    const Champs_trame& a = c.autres;
    std::string t;
    t.reserve(80);
    t += "$GPGGA,";
    t += a.Champ_heure;
    t += ",";
    ajouter_position(t, c);
    t += a.Qualite_trame;
    t += ",";
    t += a.Nb_sat_trame;
    t += ",";
    t += a.HDOP_trame;
    t += ",";
    t += a.Altitude_trame;
    t += ".0";
    t += ",M,12.3,M,,*CS";
    return t;
}

std::string composer_GPVTG(const Champs_tick& c) {
    const Champs_trame& a = c.autres;
    std::string t;
    t.reserve(64);
    t += "$GPVTG,";
    t += a.Route_trame;
    t += ",T,";
    t += a.Route_trame;
    t += ",M,";
    t += a.Vitesse_noeuds_trame;
    t += ",N,";
    t += a.Vitesse_kmh_trame;
    t += ",K,";
    t += a.mode_indicator;
    t += "*CS";
    return t;
}

std::string composer_GPRMC(const Champs_tick& c) {
    const Champs_trame& a = c.autres;
    std::string t;
    t.reserve(80);
    t += "$GPRMC,";
    t += a.Champ_heure;
    t += ",";
    t += a.Statut_trame;
    t += ",";
    ajouter_position(t, c);
    t += a.Vitesse_noeuds_trame;
    t += ",";
    t += a.Route_trame;
    t += ",";
    t += a.Date_trame;
    t += ",";
    t += "-1.6,E,";
    t += a.mode_indicator;
    t += "*CS";
    return t;
}
