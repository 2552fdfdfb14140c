#pragma once
#include "etat_ciel.h"
#include "reel48.h"
#include "source_mouvement.h"

#include <cstdint>
#include <string>

// Initial-fix values as the window reads them from its controls at validation.
struct Parametres_init {
    std::string texte_latitude_signe = "N";
    int32_t Lat_degres = 45, Lat_minutes = 28, Lat_secondes = 12, Lat_S100 = 40;
    std::string texte_longitude_signe = "E";
    int32_t Long_degres = 2, Long_minutes = 5, Long_secondes = 42, Long_S100 = 27;
    int32_t Altitude_init = 0;
};

// Live values as the window reads them; the defaults are the window's after start-up.
struct Parametres_vivants {
    int32_t V_Horizontale = 0, V_Verticale = 0, Route = 0, Route_10 = 0, Nb_sat = 4;
    std::string texte_trame_valide = "Y";
    int32_t HDOP_1 = 5, HDOP_2 = 2;
    std::string texte_mode_indicator = "Autonomous";
    int32_t Day = 15, Month = 9, Year = 4;
};

// The one record of parameters and simulation state; starts zeroed and empty. What the operator
// asks of the motion (V_Horizontale, V_Verticale, Route, Route_10) and what the motion did
// (Lat_courante, Long_courante, Altitude_courante, Distance, and the course and speed over ground)
// are its two parts.
struct Etat_simulation : Demande_mouvement, Mouvement_realise {
    // Initial fix, taken at validation.
    std::string Latitude_signe;
    int32_t Lat_degres = 0, Lat_minutes = 0, Lat_secondes = 0, Lat_S100 = 0;
    std::string Longitude_signe;
    int32_t Long_degres = 0, Long_minutes = 0, Long_secondes = 0, Long_S100 = 0;
    int32_t Altitude_init = 0;

    // Live parameters, with the motion's in Demande_mouvement.
    int32_t Nb_sat = 0;
    std::string trame_valide;
    std::string HDOP_1, HDOP_2;
    std::string mode_indicator;
    int32_t Day = 0, Month = 0, Year = 0;
    std::string Day_txt, Month_txt, Year_txt;

    int32_t sequence = 0;

    // State.
    bool Validation_faite = false;
    int32_t nb_trames_emises = 0;
    std::string Heure_init_txt, Heure_courante_txt;
    std::string Heure_hh, Heure_mn, Heure_ss;
    int32_t Heure_init_s = 0, Heure_courante_s = 0, Heure_precedente_s = 0, Delta_t = 0;
    Reel48 Lat_init, Long_init;
    // What moves the position, with its own state; the dead reckoning from the first validation.
    Source_detenue source_mouvement;

    // The same captures to the millisecond, for the rates above one fix a second: milliseconds of
    // the day at the latest capture and at the one before, and the step between them.
    int32_t Heure_courante_ms = 0, Heure_precedente_ms = 0, Delta_t_ms = 0;
    // Sentences emitted since start-up, for the faults injected every N sentences.
    uint64_t rang_trame = 0;
    // The sky from orbits and the position's error, kept from burst to burst.
    Etat_ciel ciel;
    // The receiver status the last informational text told (TXT); -1 before the first burst.
    int8_t statut_annonce = -1;
};

// The latest sky from orbits (satellites, dilutions, true and emitted position), for the views;
// `calcule` is false while the fixed sky is on.
inline const Ciel_calcule& ciel_courant(const Etat_simulation& etat) {
    return etat.ciel.dernier;
}

// Texts of the three date labels.
struct Textes_date {
    std::string Label_day, Label_month, Label_year;
};

// Stores the live values (the motion's as what is asked of it) and computes the date texts.
Textes_date Lectures_variables(Etat_simulation& etat, const Parametres_vivants& p);

// Splits "hh?mm?ss" into Heure_hh/mn/ss and returns the seconds of the day.
// Throws Erreur_conversion when a pair is not a whole number (the texts stay written).
int32_t Decoupage_heure(Etat_simulation& etat, const std::string& texte);
