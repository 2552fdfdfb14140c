#pragma once
// The other sentence fields, rebuilt at every tick from the state: the motion's from what the
// motion did (Mouvement_realise), never from what the operator asks.
#include "etat_simulation.h"

#include <string>

struct Champs_trame {
    std::string Champ_heure;       // hhmmss.00
    std::string Altitude_trame;    // whole metres
    std::string Nb_sat_trame;      // "0" then the count
    std::string HDOP_trame;        // 5.2
    std::string Route_trame;       // Route "." Route_10
    std::string Route_magnetique_trame; // VTG's magnetic track: Route_trame unless a variation is given
    std::string Variation_trame = "-1.6", Variation_hemisphere_trame = "E"; // RMC's magnetic variation
    std::string Vitesse_kmh_trame; // 100.0
    Reel48 Vitesse_noeuds;
    std::string Vitesse_noeuds_trame; // 54.00
    std::string Qualite_trame;        // "1" or "0"
    std::string Statut_trame;         // "A" or "V"
    std::string mode_indicator;       // one character or empty
    std::string Date_trame;           // ddmmyy
};

Champs_trame champs_trame(const Etat_simulation& etat);
