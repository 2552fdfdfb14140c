#include "validation.h"

#include "cadence.h"
#include "format.h"
#include "mouvement.h"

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

// One half of the initial fix as entered: its hemisphere text and its angle, read where stored.
struct Demi_position_saisie {
    const std::string& texte_signe;
    const int32_t &degres, &minutes, &secondes, &centiemes;
};

// The same half as the state holds it.
struct Demi_position_etat {
    std::string& signe;
    int32_t &degres, &minutes, &secondes, &centiemes;
    Reel48 &init, &courante;
};

// Takes one half of the initial fix into the state and returns its decimal degrees as shown,
// `largeur` wide. Anything but exactly `positif` is the other hemisphere (negative), a
// lower-case letter and an empty text included.
std::string prendre_demi_position(const char* positif, int largeur, const Demi_position_saisie& saisi,
                                  const Demi_position_etat& e) {
    e.signe = saisi.texte_signe.substr(0, 1);
    e.degres = saisi.degres;
    e.minutes = saisi.minutes;
    e.secondes = saisi.secondes;
    e.centiemes = saisi.centiemes;
    e.init = degres_decimaux(e.degres, e.minutes, e.secondes, e.centiemes);
    if (e.signe != positif) {
        e.init = -e.init;
    }
    std::string texte = texte_fixe(e.init, 7, largeur);
    e.courante = e.init;
    return texte;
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
    etat.Heure_courante_ms = millisecondes_du_jour(etat.Heure_init_s, 0);

    t.Label_Lat_dec = prendre_demi_position(
        "N", 3,
        {init.texte_latitude_signe, init.Lat_degres, init.Lat_minutes, init.Lat_secondes, init.Lat_S100},
        {etat.Latitude_signe, etat.Lat_degres, etat.Lat_minutes, etat.Lat_secondes, etat.Lat_S100,
         etat.Lat_init, etat.Lat_courante});
    t.Label_Long_dec = prendre_demi_position(
        "E", 4,
        {init.texte_longitude_signe, init.Long_degres, init.Long_minutes, init.Long_secondes, init.Long_S100},
        {etat.Longitude_signe, etat.Long_degres, etat.Long_minutes, etat.Long_secondes, etat.Long_S100,
         etat.Long_init, etat.Long_courante});

    etat.Altitude_init = init.Altitude_init;
    t.Label_Altitude_Courante = std::to_string(etat.Altitude_init);
    etat.Altitude_courante = etat.Altitude_init;

    t.date = Lectures_variables(etat, vivants);
    // A pole passed before is forgotten: the course is the heading as typed.
    demarrer_mouvement(etat);
    t.Label_Lat_courante = label_position("Lat:   ", etat.Lat_degres, etat.Latitude_signe, etat.Lat_minutes,
                                          etat.Lat_secondes, etat.Lat_S100);
    t.Label_Long_courante = label_position("Long:  ", etat.Long_degres, etat.Longitude_signe,
                                           etat.Long_minutes, etat.Long_secondes, etat.Long_S100);
    return t;
}

Textes_validation Valider_position(Etat_simulation& etat, const Parametres_init& init,
                                   const Parametres_vivants& vivants, const Horloge_precise& horloge) {
    const Instant_horloge instant = horloge();
    Textes_validation t = Valider_position(etat, init, vivants, [&instant] { return instant.texte; });
    etat.Heure_courante_ms = millisecondes_du_jour(etat.Heure_init_s, instant.millisecondes);
    return t;
}
