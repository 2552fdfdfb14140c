#pragma once
// Every field of the state as one text, to check that a failure changed nothing else.
#include "etat_simulation.h"

#include <cstdio>
#include <string>

inline std::string instantane(const Etat_simulation& e) {
    std::string t;
    auto ajouter = [&t](const char* nom, const std::string& valeur) {
        t += nom;
        t += '=';
        t += valeur;
        t += '\n';
    };
    auto entier = [&](const char* nom, long long v) { ajouter(nom, std::to_string(v)); };
    auto reel = [&](const char* nom, long double v) {
        char b[64];
        std::snprintf(b, sizeof b, "%.21Lg", v);
        ajouter(nom, b);
    };
    ajouter("Latitude_signe", e.Latitude_signe);
    entier("Lat_degres", e.Lat_degres);
    entier("Lat_minutes", e.Lat_minutes);
    entier("Lat_secondes", e.Lat_secondes);
    entier("Lat_S100", e.Lat_S100);
    ajouter("Longitude_signe", e.Longitude_signe);
    entier("Long_degres", e.Long_degres);
    entier("Long_minutes", e.Long_minutes);
    entier("Long_secondes", e.Long_secondes);
    entier("Long_S100", e.Long_S100);
    entier("Altitude_init", e.Altitude_init);
    entier("V_Horizontale", e.V_Horizontale);
    entier("V_Verticale", e.V_Verticale);
    entier("Route", e.Route);
    entier("Route_10", e.Route_10);
    entier("Nb_sat", e.Nb_sat);
    ajouter("trame_valide", e.trame_valide);
    ajouter("HDOP_1", e.HDOP_1);
    ajouter("HDOP_2", e.HDOP_2);
    ajouter("mode_indicator", e.mode_indicator);
    entier("Day", e.Day);
    entier("Month", e.Month);
    entier("Year", e.Year);
    ajouter("Day_txt", e.Day_txt);
    ajouter("Month_txt", e.Month_txt);
    ajouter("Year_txt", e.Year_txt);
    entier("sequence", e.sequence);
    entier("Validation_faite", e.Validation_faite);
    entier("nb_trames_emises", e.nb_trames_emises);
    ajouter("Heure_init_txt", e.Heure_init_txt);
    ajouter("Heure_courante_txt", e.Heure_courante_txt);
    ajouter("Heure_hh", e.Heure_hh);
    ajouter("Heure_mn", e.Heure_mn);
    ajouter("Heure_ss", e.Heure_ss);
    entier("Heure_init_s", e.Heure_init_s);
    entier("Heure_courante_s", e.Heure_courante_s);
    entier("Heure_precedente_s", e.Heure_precedente_s);
    entier("Delta_t", e.Delta_t);
    reel("Lat_init", e.Lat_init);
    reel("Long_init", e.Long_init);
    reel("Lat_courante", e.Lat_courante);
    reel("Long_courante", e.Long_courante);
    reel("Altitude_courante", e.Altitude_courante);
    reel("Distance", e.Distance);
    return t;
}
