#include "champs_trame.h"

#include "format.h"

Champs_trame champs_trame(const Etat_simulation& etat) {
    const Mouvement_realise& m = etat;
    Champs_trame c;
    c.Champ_heure = etat.Heure_hh + etat.Heure_mn + etat.Heure_ss + ".00";
    c.Altitude_trame = texte_fixe(m.Altitude_courante, 0, 0);
    c.Nb_sat_trame = "0" + std::to_string(etat.Nb_sat);
    c.HDOP_trame = etat.HDOP_1 + "." + etat.HDOP_2;
    c.Route_trame = std::to_string(m.Route_fond) + "." + std::to_string(m.Route_10_fond);
    c.Route_magnetique_trame = c.Route_trame;
    c.Vitesse_kmh_trame = std::to_string(m.V_fond) + ".0";
    c.Vitesse_noeuds = static_cast<long double>(m.V_fond) / 1.852L;
    c.Vitesse_noeuds_trame = texte_fixe(c.Vitesse_noeuds, 2, 0);
    const bool valide = etat.trame_valide == "Y";
    c.Qualite_trame = valide ? "1" : "0";
    c.Statut_trame = valide ? "A" : "V";
    c.mode_indicator = etat.mode_indicator;
    c.Date_trame = etat.Day_txt + etat.Month_txt + etat.Year_txt;
    return c;
}
