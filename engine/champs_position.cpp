#include "champs_position.h"

#include "format.h"

#include <cstdint>

namespace {

struct Parametres_axe {
    int chiffres_degres;
    const char* lettre_positive;
    const char* lettre_negative;
    const char* prefixe;
};

Champs_position champs(long double x, const Parametres_axe& axe) {
    Champs_position c;
    // The sign comes from the unrounded value; exactly zero counts as south or west.
    const bool positif = x > 0.0L;
    const std::string signe = positif ? "+" : "-";
    c.hemisphere_trame = positif ? axe.lettre_positive : axe.lettre_negative;

    const Sept_decimales arrondi = arrondi_sept_decimales(x);
    // Degrees beyond the field's digits are written in full rather than cut.
    c.degres_trame = texte_zeros(arrondi.entier, axe.chiffres_degres);
    c.label_decimal = signe + c.degres_trame + "." + texte_zeros(arrondi.fraction, 7);

    // Millionths of a minute; at most 59.999994 minutes, so no carry into the degrees.
    const uint32_t n = 6 * arrondi.fraction;
    const uint32_t minutes = n / 1000000;
    c.minutes_trame = texte_zeros(minutes, 2);
    c.decimales_trame = texte_zeros((n / 100) % 10000, 4);
    c.champ = c.degres_trame + c.minutes_trame + "." + c.decimales_trame;

    // Hundredths of a second, halves up: r x 60 / 10^6 seconds.
    const uint32_t reste = n % 1000000;
    uint32_t centiemes = (reste * 6 + 500) / 1000;
    uint64_t degres_dms = arrondi.entier;
    uint32_t minutes_dms = minutes;
    // Seconds that round to 60.00 carry into the minutes, so the display never shows 60".
    if (centiemes >= 6000) {
        centiemes -= 6000;
        if (++minutes_dms == 60) {
            minutes_dms = 0;
            ++degres_dms;
        }
    }
    const std::string secondes = std::to_string(centiemes / 100) + "." + texte_zeros(centiemes % 100, 2);
    c.label_dms = std::string(axe.prefixe) + texte_zeros(degres_dms, axe.chiffres_degres) + "\xB0" +
                  c.hemisphere_trame + " " + texte_zeros(minutes_dms, 2) + "' " + secondes + "\"";
    return c;
}

} // namespace

Champs_position champs_latitude(long double Lat_courante) {
    return champs(Lat_courante, {2, "N", "S", "Lat:   "});
}

Champs_position champs_longitude(long double Long_courante) {
    return champs(Long_courante, {3, "E", "W", "Long:   "});
}
