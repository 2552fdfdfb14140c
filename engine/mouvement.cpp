#include "mouvement.h"

#include "format.h"

#include <cmath>

namespace {

constexpr long double pi = 3.14159265358979323846264338327950288L;

// Products of 32-bit integers wrap like the registers they were sized for, instead of
// being undefined when a typed value is out of the control's range.
int32_t produit_32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<int64_t>(a) * b);
}

} // namespace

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

void avancer_position(Etat_simulation& etat, Reel48 Distance_pas) {
    const Reel48 Route_degres = etat.Route + etat.Route_10 * 0.1L;
    const Reel48 Distance_pas_NM = Distance_pas * (1.0L / 1852);
    const long double angle = ((Route_degres * 2) * pi) * (1.0L / 360);
    Reel48 Delta_lat = std::cos(angle) * Distance_pas_NM;
    Reel48 Delta_long = std::sin(angle) * Distance_pas_NM;
    Delta_lat = Delta_lat * (1.0L / 60);
    Delta_long = Delta_long * (1.0L / 60);
    etat.Lat_courante = Delta_lat + etat.Lat_courante;
    etat.Long_courante = Delta_long + etat.Long_courante;
}
