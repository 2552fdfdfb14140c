#include "trames_etendues.h"

#include "format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

std::string un_chiffre(long double v) {
    return texte_fixe(v, 1, 0);
}

} // namespace

std::string avec_champs(const std::string& trame, std::initializer_list<std::string_view> champs,
                        Somme_controle somme) {
    if (trame.empty()) {
        return trame;
    }
    const size_t etoile = trame.rfind('*');
    std::string corps = trame.substr(1, etoile == std::string::npos ? std::string::npos : etoile - 1);
    for (const std::string_view champ : champs) {
        corps += ',';
        corps += champ;
    }
    std::string t;
    t.reserve(corps.size() + 4);
    t += trame[0];
    t += corps;
    t += '*';
    t += somme == Somme_controle::NMEA ? somme_nmea(corps) : "CS";
    return t;
}

std::string_view statut_navigation(const Champs_trame& a) {
    return a.Statut_trame == "A" ? "S" : "V";
}

std::string composer_HDT(const Champs_tick& c, Somme_controle somme, Talker talker) {
    const std::string& cap = c.autres.Route_trame;
    return composer_trame(nom_trame(talker, "HDT"), {cap, cap.empty() ? "" : "T"}, somme);
}

std::optional<Ecarts_gst> ecarts_gst(const Champs_trame& a) {
    const std::optional<long double> hdop = nombre_champ(a.HDOP_trame);
    if (!hdop || *hdop < 0) {
        return std::nullopt;
    }
    Ecarts_gst e;
    e.rms = erreur_pseudodistance_m;
    e.latitude = e.longitude = *hdop * erreur_pseudodistance_m / std::sqrt(2.0L);
    e.altitude = 1.5L * *hdop * erreur_pseudodistance_m;
    return e;
}

std::string composer_GST(const Champs_tick& c, Somme_controle somme, Talker talker) {
    return composer_GST(c, ecarts_gst(c.autres), somme, talker);
}

std::string composer_GST(const Champs_tick& c, const std::optional<Ecarts_gst>& e, Somme_controle somme,
                         Talker talker) {
    if (!e) {
        return composer_trame(nom_trame(talker, "GST"), {c.autres.Champ_heure, "", "", "", "", "", "", ""},
                              somme);
    }
    const std::string rms = un_chiffre(e->rms), lat = un_chiffre(e->latitude), lon = un_chiffre(e->longitude),
                      alt = un_chiffre(e->altitude);
    return composer_trame(nom_trame(talker, "GST"),
                          {c.autres.Champ_heure, rms, lat, lat, "0.0", lat, lon, alt}, somme);
}

std::string modes_gns(const Champs_trame& a, Version_nmea version) {
    std::string modes = a.Qualite_trame == "0" ? "N" : "A";
    modes.append(version == Version_nmea::v4_11 ? 5 : 1, 'N');
    return modes;
}

std::string composer_GNS(const Champs_tick& c, Version_nmea version, Somme_controle somme, Talker talker) {
    return composer_GNS(c, modes_gns(c.autres, version), version, somme, talker);
}

std::string composer_GNS(const Champs_tick& c, std::string_view modes, Version_nmea version,
                         Somme_controle somme, Talker talker) {
    const Champs_trame& a = c.autres;
    const std::optional<long double> n = nombre_champ(a.Nb_sat_trame);
    const std::string sats = texte_zeros(n ? static_cast<uint64_t>(std::clamp(*n, 0.0L, 99.0L)) : 0, 2);
    const bool sans_altitude = a.Altitude_trame.empty();
    const std::string altitude = sans_altitude ? "" : a.Altitude_trame + ".0";
    const std::string t = composer_trame(nom_trame(talker, "GNS"),
                                         {a.Champ_heure, c.latitude.champ, c.latitude.hemisphere_trame,
                                          c.longitude.champ, c.longitude.hemisphere_trame, modes, sats,
                                          a.HDOP_trame, altitude, sans_altitude ? "" : "12.3", "", ""},
                                         somme);
    return version == Version_nmea::v4_11 ? avec_champs(t, {statut_navigation(a)}, somme) : t;
}

std::string composer_TXT(std::string_view texte, Somme_controle somme, Talker talker) {
    return composer_trame(nom_trame(talker, "TXT"), {"01", "01", "02", texte}, somme);
}

std::vector<std::string> annonce_statut(int8_t& annonce, bool fix) {
    const int8_t maintenant = fix ? 1 : 0;
    const int8_t avant = annonce;
    annonce = maintenant;
    std::vector<std::string> textes;
    if (avant < 0) {
        textes.emplace_back("ANTENNA OK");
    }
    if (avant != maintenant && (avant >= 0 || !fix)) {
        textes.emplace_back(fix ? "FIX OK" : "FIX LOST");
    }
    return textes;
}
