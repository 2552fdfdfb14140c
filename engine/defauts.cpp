#include "defauts.h"

#include <string_view>

namespace {

const char* nom_defaut(Defaut d, int32_t retard_ms, std::string& tampon) {
    switch (d) {
    case Defaut::fix_perdu:
        return "fix perdu";
    case Defaut::somme_fausse:
        return "somme de contr\xF4le fausse";
    case Defaut::coupee:
        return "trame coup\xE9"
               "e";
    case Defaut::supprimee:
        return "trame supprim\xE9"
               "e";
    case Defaut::retard:
        tampon = "rafale retard\xE9"
                 "e de " +
                 std::to_string(retard_ms) + " ms";
        return tampon.c_str();
    }
    return "";
}

} // namespace

void perdre_fix(Champs_tick& champs, Champs_gnss& gnss) {
    for (Champs_position* p : {&champs.latitude, &champs.longitude}) {
        p->champ.clear();
        p->hemisphere_trame.clear();
    }
    Champs_trame& a = champs.autres;
    a.Altitude_trame.clear();
    a.Qualite_trame = "0";
    a.Nb_sat_trame = "00";
    a.HDOP_trame.clear();
    a.Route_trame.clear();
    a.Route_magnetique_trame.clear();
    a.Vitesse_kmh_trame.clear();
    a.Vitesse_noeuds_trame.clear();
    a.Statut_trame = "V";
    a.mode_indicator = "N";
    gnss.mode_fix = "1";
    gnss.prn.clear();
    gnss.PDOP.clear();
    gnss.HDOP.clear();
    gnss.VDOP.clear();
    // Still in view, none tracked: no signal to report.
    for (Satellite& s : gnss.en_vue) {
        s.utilise = false;
        s.snr = snr_inconnu;
    }
}

std::string avec_somme_fausse(const std::string& trame) {
    const size_t n = trame.size();
    if (n < 3 || trame[n - 3] != '*' || trame.compare(n - 2, 2, "CS") == 0) {
        return trame;
    }
    // Every bit of both digits flipped: never the right checksum, and still two hex digits.
    constexpr char hex[] = "0123456789ABCDEF";
    const std::string_view chiffres(hex);
    std::string t = trame;
    for (size_t i = n - 2; i < n; ++i) {
        const size_t v = chiffres.find(t[i]);
        t[i] = v == std::string_view::npos ? t[i] : hex[v ^ 0x0F];
    }
    return t;
}

std::string coupee_au_milieu(const std::string& trame) {
    return trame.substr(0, trame.size() / 2);
}

Trame_injectee injecter(const std::string& trame, uint64_t rang, const Defauts& defauts, Somme_controle somme,
                        bool sans_fix) {
    Trame_injectee t{trame, true, {}};
    if (sans_fix) {
        t.defauts.push_back(Defaut::fix_perdu);
    }
    if (frappee(rang, defauts.supprimee)) {
        t.envoyee = false;
        t.defauts.push_back(Defaut::supprimee);
    } else if (frappee(rang, defauts.coupee)) {
        t.octets = coupee_au_milieu(trame);
        t.defauts.push_back(Defaut::coupee);
    } else if (somme == Somme_controle::NMEA && frappee(rang, defauts.somme_fausse)) {
        t.octets = avec_somme_fausse(trame);
        t.defauts.push_back(Defaut::somme_fausse);
    }
    return t;
}

std::string marque_defauts(const std::vector<Defaut>& defauts, int32_t retard_ms) {
    if (defauts.empty()) {
        return {};
    }
    std::string marque = "[d\xE9"
                         "faut : ";
    std::string tampon;
    for (size_t i = 0; i < defauts.size(); ++i) {
        marque += i == 0 ? "" : ", ";
        marque += nom_defaut(defauts[i], retard_ms, tampon);
    }
    return marque + "]";
}

std::string ligne_marquee(const std::string& trame, const Trame_injectee& t, int32_t retard_ms) {
    return (t.envoyee ? t.octets : trame) + " " + marque_defauts(t.defauts, retard_ms);
}
