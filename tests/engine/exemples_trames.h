#pragma once
// The worked examples of the three sentences: the live values they start from, and the fields
// after a validation at the default position and a split of 14:05:09.
#include "sortie_factice.h"
#include "trames.h"
#include "validation.h"

#include <ostream>

inline Etat_simulation etat_a(const Parametres_vivants& vivants, long double altitude) {
    Etat_simulation etat;
    Horloge_fixe h;
    Valider_position(etat, Parametres_init{}, vivants, h.horloge());
    etat.Altitude_courante = altitude;
    return etat;
}

inline Champs_tick champs_de(const Etat_simulation& etat) {
    return {champs_latitude(etat.Lat_courante), champs_longitude(etat.Long_courante), champs_trame(etat)};
}

inline Parametres_vivants vivants(int vitesse, int route, int route_10, int sat, int hdop_1, int hdop_2,
                                  const char* valide, const char* mode, int jour) {
    Parametres_vivants p;
    p.V_Horizontale = vitesse;
    p.Route = route;
    p.Route_10 = route_10;
    p.Nb_sat = sat;
    p.HDOP_1 = hdop_1;
    p.HDOP_2 = hdop_2;
    p.texte_trame_valide = valide;
    p.texte_mode_indicator = mode;
    p.Day = jour;
    return p;
}

struct Exemple {
    const char* nom;
    Parametres_vivants vivants;
    long double altitude;
    const char *gga, *vtg, *rmc;
};

inline void PrintTo(const Exemple& e, std::ostream* os) {
    *os << e.nom;
}
