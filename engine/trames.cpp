#include "trames.h"

std::string somme_nmea(std::string_view corps) {
    unsigned char x = 0;
    for (const char c : corps) {
        x ^= static_cast<unsigned char>(c);
    }
    constexpr char hex[] = "0123456789ABCDEF";
    return {hex[x >> 4], hex[x & 0x0F]};
}

std::string composer_trame(std::string_view nom, std::initializer_list<std::string_view> champs,
                           Somme_controle somme) {
    return composer_trame(nom, std::span<const std::string_view>(champs.begin(), champs.size()), somme);
}

std::string composer_trame(std::string_view nom, std::span<const std::string_view> champs,
                           Somme_controle somme) {
    std::string t;
    t.reserve(84);
    t += '$';
    t += nom;
    for (const std::string_view champ : champs) {
        t += ',';
        t += champ;
    }
    t += '*';
    t += somme == Somme_controle::NMEA ? somme_nmea(std::string_view(t).substr(1, t.size() - 2)) : "CS";
    return t;
}

std::string nom_trame(Talker talker, std::string_view type) {
    std::string nom = talker == Talker::GN ? "GN" : "GP";
    nom += type;
    return nom;
}

std::string composer_GPGGA(const Champs_tick& c, Somme_controle somme, Talker talker) {
    const Champs_trame& a = c.autres;
    const bool sans_altitude = a.Altitude_trame.empty();
    const std::string altitude = sans_altitude ? "" : a.Altitude_trame + ".0";
    const char* unite = sans_altitude ? "" : "M";
    return composer_trame(nom_trame(talker, "GGA"),
                          {a.Champ_heure, c.latitude.champ, c.latitude.hemisphere_trame, c.longitude.champ,
                           c.longitude.hemisphere_trame, a.Qualite_trame, a.Nb_sat_trame, a.HDOP_trame,
                           altitude, unite, sans_altitude ? "" : "12.3", unite, "", ""},
                          somme);
}

std::string composer_GPVTG(const Champs_tick& c, Somme_controle somme, Talker talker) {
    const Champs_trame& a = c.autres;
    return composer_trame(nom_trame(talker, "VTG"),
                          {a.Route_trame, "T", a.Route_magnetique_trame, "M", a.Vitesse_noeuds_trame, "N",
                           a.Vitesse_kmh_trame, "K", a.mode_indicator},
                          somme);
}

std::string composer_GPRMC(const Champs_tick& c, Somme_controle somme, Talker talker) {
    const Champs_trame& a = c.autres;
    return composer_trame(nom_trame(talker, "RMC"),
                          {a.Champ_heure, a.Statut_trame, c.latitude.champ, c.latitude.hemisphere_trame,
                           c.longitude.champ, c.longitude.hemisphere_trame, a.Vitesse_noeuds_trame,
                           a.Route_trame, a.Date_trame, a.Variation_trame, a.Variation_hemisphere_trame,
                           a.mode_indicator},
                          somme);
}
