#include "validation.h"

#include "format.h"

namespace {

// Signed decimal degrees from degrees, minutes, seconds and hundredths, in this order.
Reel48 degres_decimaux(int32_t degres, int32_t minutes, int32_t secondes, int32_t centiemes) {
    return ((secondes + centiemes * 0.01L) * (1.0L / 60) + minutes) * (1.0L / 60) + degres;
}

// "45°N 28' 12.40"" behind its prefix; hundredths below 10 get their leading zero.
std::string label_position(const char* prefixe, int32_t degres, const std::string& signe, int32_t minutes,
                           int32_t secondes, int32_t centiemes) {
    return std::string(prefixe) + std::to_string(degres) + "\xB0" + signe + " " + std::to_string(minutes) +
           "' " + std::to_string(secondes) + (centiemes >= 10 ? "." : ".0") + std::to_string(centiemes) +
           "\"";
}

} // namespace

Textes_validation Valider_position(Etat_simulation& etat, const Parametres_init& init,
                                   const Parametres_vivants& vivants, const Horloge& horloge) {
    Textes_validation t;

    etat.Heure_init_txt = horloge();
    etat.Heure_init_s = Decoupage_heure(etat, etat.Heure_init_txt);
    t.Label_Heure_a_init = etat.Heure_init_txt + " (" + std::to_string(etat.Heure_init_s) + "s)";
    t.Label_Heure_Courante = t.Label_Heure_a_init;
    etat.Heure_courante_s = etat.Heure_init_s;

    etat.Latitude_signe = init.texte_latitude_signe.substr(0, 1);
    etat.Lat_degres = init.Lat_degres;
    etat.Lat_minutes = init.Lat_minutes;
    etat.Lat_secondes = init.Lat_secondes;
    etat.Lat_S100 = init.Lat_S100;
    etat.Lat_init = degres_decimaux(etat.Lat_degres, etat.Lat_minutes, etat.Lat_secondes, etat.Lat_S100);
    // Anything but exactly "N" is south, a lower-case n and an empty text included.
    if (etat.Latitude_signe != "N") {
        etat.Lat_init = -etat.Lat_init;
    }
    t.Label_Lat_dec = texte_fixe(etat.Lat_init, 7, 3);
    etat.Lat_courante = etat.Lat_init;

    etat.Longitude_signe = init.texte_longitude_signe.substr(0, 1);
    etat.Long_degres = init.Long_degres;
    etat.Long_minutes = init.Long_minutes;
    etat.Long_secondes = init.Long_secondes;
    etat.Long_S100 = init.Long_S100;
    etat.Long_init = degres_decimaux(etat.Long_degres, etat.Long_minutes, etat.Long_secondes, etat.Long_S100);
    if (etat.Longitude_signe != "E") {
        etat.Long_init = -etat.Long_init;
    }
    t.Label_Long_dec = texte_fixe(etat.Long_init, 7, 4);
    etat.Long_courante = etat.Long_init;

    etat.Altitude_init = init.Altitude_init;
    t.Label_Altitude_Courante = std::to_string(etat.Altitude_init);
    etat.Altitude_courante = etat.Altitude_init;

    t.date = Lectures_variables(etat, vivants);
    t.Label_Lat_courante = label_position("Lat:   ", etat.Lat_degres, etat.Latitude_signe, etat.Lat_minutes,
                                          etat.Lat_secondes, etat.Lat_S100);
    t.Label_Long_courante = label_position("Long:  ", etat.Long_degres, etat.Longitude_signe,
                                           etat.Long_minutes, etat.Long_secondes, etat.Long_S100);
    return t;
}
