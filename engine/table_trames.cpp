#include "table_trames.h"

#include "trames_ciel.h"
#include "trames_etendues.h"
#include "trames_etendues_ciel.h"

namespace {

std::vector<std::string> gga(const Contexte_trames& c) {
    return {composer_GPGGA(c.champs, c.somme, c.talker)};
}
std::vector<std::string> gsa(const Contexte_trames& c) {
    const bool v4_11 = c.version == Version_nmea::v4_11;
    if (c.gnss.constellations != 0)
        return composer_GSA_orbites(c.gnss, c.somme, c.talker, v4_11);
    const std::string t = composer_GSA(c.gnss, c.somme, c.talker);
    return {v4_11 ? avec_champs(t, {systeme_gps}, c.somme) : t};
}
std::vector<std::string> gsv(const Contexte_trames& c) {
    const bool v4_11 = c.version == Version_nmea::v4_11;
    if (c.gnss.constellations != 0)
        return composer_GSV_orbites(c.gnss, c.somme, v4_11);
    std::vector<std::string> t = composer_GSV(c.gnss, c.somme);
    if (v4_11) {
        for (std::string& s : t) {
            s = avec_champs(s, {signal_gps_l1}, c.somme);
        }
    }
    return t;
}
std::vector<std::string> vtg(const Contexte_trames& c) {
    return {composer_GPVTG(c.champs, c.somme, c.talker)};
}
std::vector<std::string> rmc(const Contexte_trames& c) {
    const std::string t = composer_GPRMC(c.champs, c.somme, c.talker);
    return {c.version == Version_nmea::v4_11 ? avec_champs(t, {statut_navigation(c.champs.autres)}, c.somme)
                                             : t};
}
std::vector<std::string> gll(const Contexte_trames& c) {
    return {composer_GLL(c.champs, c.somme, c.talker)};
}
std::vector<std::string> zda(const Contexte_trames& c) {
    Champs_gnss g = c.gnss;
    fixer_zone_zda(g, c.decalage_local_s ? c.decalage_local_s() : 0);
    return {composer_ZDA(c.champs, g, c.somme, c.talker)};
}
std::vector<std::string> hdt(const Contexte_trames& c) {
    return {composer_HDT(c.champs, c.somme, c.talker)};
}
std::vector<std::string> gst(const Contexte_trames& c) {
    return {composer_GST(c.champs, ecarts_gst(c.champs.autres, c.gnss, c.bruit_m), c.somme, c.talker)};
}
std::vector<std::string> gns(const Contexte_trames& c) {
    return {
        composer_GNS(c.champs, modes_gns(c.champs.autres, c.gnss, c.version), c.version, c.somme, c.talker)};
}
std::vector<std::string> txt(const Contexte_trames& c) {
    std::vector<std::string> t;
    for (const std::string& a : c.annonces) {
        t.push_back(composer_TXT(a, c.somme, c.talker));
    }
    return t;
}

constexpr Type_trame table[] = {
    {"GGA", &Selection_trames::GGA, gga, false, true},  {"GSA", &Selection_trames::GSA, gsa, true, true},
    {"GSV", &Selection_trames::GSV, gsv, true, true},   {"VTG", &Selection_trames::VTG, vtg, false, true},
    {"RMC", &Selection_trames::RMC, rmc, false, true},  {"GLL", &Selection_trames::GLL, gll, false, true},
    {"ZDA", &Selection_trames::ZDA, zda, true, false},  {"HDT", &Selection_trames::HDT, hdt, false, true},
    {"GST", &Selection_trames::GST, gst, false, true},  {"GNS", &Selection_trames::GNS, gns, false, true},
    {"TXT", &Selection_trames::TXT, txt, false, false},
};

} // namespace

std::span<const Type_trame> table_trames() {
    return table;
}

bool ciel_demande(const Selection_trames& selection) {
    for (const Type_trame& t : table) {
        if (t.ciel && selection.*t.choisie) {
            return true;
        }
    }
    return false;
}
