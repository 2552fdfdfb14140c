#include "prereglages.h"

#include <string>

void appliquer_prereglages(const Prereglages& p, Parametres_init& init, Parametres_vivants& vivants) {
    if (p.latitude) {
        init.texte_latitude_signe = std::string(1, p.latitude->hemisphere);
        init.Lat_degres = p.latitude->degres;
        init.Lat_minutes = p.latitude->minutes;
        init.Lat_secondes = p.latitude->secondes;
        init.Lat_S100 = p.latitude->s100;
    }
    if (p.longitude) {
        init.texte_longitude_signe = std::string(1, p.longitude->hemisphere);
        init.Long_degres = p.longitude->degres;
        init.Long_minutes = p.longitude->minutes;
        init.Long_secondes = p.longitude->secondes;
        init.Long_S100 = p.longitude->s100;
    }
    init.Altitude_init = p.altitude.value_or(init.Altitude_init);
    vivants.V_Horizontale = p.vitesse.value_or(vivants.V_Horizontale);
    vivants.V_Verticale = p.montee.value_or(vivants.V_Verticale);
    vivants.Route = p.route.value_or(vivants.Route);
    vivants.Route_10 = p.route_10.value_or(vivants.Route_10);
    vivants.Nb_sat = p.nb_sat.value_or(vivants.Nb_sat);
    vivants.HDOP_1 = p.hdop_1.value_or(vivants.HDOP_1);
    vivants.HDOP_2 = p.hdop_2.value_or(vivants.HDOP_2);
    if (p.position_valide)
        vivants.texte_trame_valide = *p.position_valide ? "Y" : "N";
    if (p.mode_indicateur)
        vivants.texte_mode_indicator = texte_mode_indicateur(*p.mode_indicateur);
}

std::string texte_mode_indicateur(char lettre) {
    // The window's own texts, whose first letter the sentences carry.
    switch (lettre) {
    case 'D':
        return "Differential";
    case 'E':
        return "Estimated";
    case 'N':
        return "Not_valid_data";
    default:
        return "Autonomous";
    }
}
