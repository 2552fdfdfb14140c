#include "trames_gnss.h"

#include "format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The HDOP field as a number, read the same whatever the locale; 0 when it is not one.
long double valeur_dop(const std::string& texte) {
    double v = 0;
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), v);
    (void)fin;
    if (erreur != std::errc() || !std::isfinite(v)) {
        return 0;
    }
    return std::clamp(static_cast<long double>(v), 0.0L, 99.9L);
}

std::string deux_chiffres(int32_t n) {
    return texte_zeros(static_cast<uint64_t>(std::clamp(n, 0, 99)), 2);
}

} // namespace

Champs_gnss champs_gnss(const Champs_trame& autres, std::vector<Satellite> ciel) {
    Champs_gnss g;
    g.en_vue = std::move(ciel);
    for (const Satellite& s : g.en_vue) {
        if (s.utilise && g.prn.size() < static_cast<size_t>(max_sat_utilises)) {
            g.prn.push_back(deux_chiffres(s.prn));
        }
    }
    const bool valide = autres.Qualite_trame == "1";
    g.mode_fix = !valide ? "1" : g.prn.size() >= 4 ? "3" : "2";
    // Vertical dilution taken as one and a half times the horizontal one, as over an open sky.
    const long double h = valeur_dop(autres.HDOP_trame);
    const long double v = h * 1.5L;
    g.HDOP = autres.HDOP_trame;
    g.VDOP = texte_fixe(v, 1, 0);
    g.PDOP = texte_fixe(std::sqrt(h * h + v * v), 1, 0);
    const std::string& d = autres.Date_trame;
    if (d.size() == 6 && std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        g.jour = d.substr(0, 2);
        g.mois = d.substr(2, 2);
        g.annee = "20" + d.substr(4, 2);
    }
    return g;
}

std::string composer_GSA(const Champs_gnss& g, Somme_controle somme, Talker talker) {
    std::string_view champs[17] = {"A", g.mode_fix};
    for (size_t i = 0; i < g.prn.size() && i < 12; ++i) {
        champs[2 + i] = g.prn[i];
    }
    champs[14] = g.PDOP;
    champs[15] = g.HDOP;
    champs[16] = g.VDOP;
    return composer_trame(nom_trame(talker, "GSA"), champs, somme);
}

std::vector<std::string> composer_GSV(const Champs_gnss& g, Somme_controle somme) {
    const size_t n = g.en_vue.size();
    const size_t total = std::max<size_t>(1, (n + 3) / 4);
    // Every satellite of the sky is a GPS one: a GN talker would name no constellation, and a
    // listener could not tell which system the satellites belong to.
    const std::string nom = nom_trame(Talker::GP, "GSV");
    const std::string texte_total = std::to_string(total);
    const std::string texte_n = deux_chiffres(static_cast<int32_t>(n));
    std::vector<std::string> trames;
    trames.reserve(total);
    for (size_t k = 0; k < total; ++k) {
        // Texts of this sentence's four satellites at most, kept alive while it is composed.
        std::vector<std::string> textes;
        for (size_t i = 4 * k; i < n && i < 4 * k + 4; ++i) {
            const Satellite& s = g.en_vue[i];
            textes.push_back(deux_chiffres(s.prn));
            textes.push_back(deux_chiffres(s.elevation));
            textes.push_back(texte_zeros(static_cast<uint64_t>(std::clamp(s.azimut, 0, 359)), 3));
            textes.push_back(s.snr == snr_inconnu ? std::string() : deux_chiffres(s.snr));
        }
        const std::string rang = std::to_string(k + 1);
        std::vector<std::string_view> champs = {texte_total, rang, texte_n};
        champs.insert(champs.end(), textes.begin(), textes.end());
        trames.push_back(composer_trame(nom, champs, somme));
    }
    return trames;
}

std::string composer_GLL(const Champs_tick& c, Somme_controle somme, Talker talker) {
    const Champs_trame& a = c.autres;
    return composer_trame(nom_trame(talker, "GLL"),
                          {c.latitude.champ, c.latitude.hemisphere_trame, c.longitude.champ,
                           c.longitude.hemisphere_trame, a.Champ_heure, a.Statut_trame, a.mode_indicator},
                          somme);
}

void fixer_zone_zda(Champs_gnss& g, int32_t decalage_s) {
    const int32_t minutes = (decalage_s < 0 ? -(decalage_s / 60) : decalage_s / 60); // towards zero
    if (minutes / 60 > 13) {
        g.zone_heures.clear();
        g.zone_minutes.clear();
        return;
    }
    g.zone_heures = (decalage_s <= -60 ? "-" : "") + deux_chiffres(minutes / 60);
    g.zone_minutes = deux_chiffres(minutes % 60);
}

std::string composer_ZDA(const Champs_tick& c, const Champs_gnss& g, Somme_controle somme, Talker talker) {
    return composer_trame(nom_trame(talker, "ZDA"),
                          {c.autres.Champ_heure, g.jour, g.mois, g.annee, g.zone_heures, g.zone_minutes},
                          somme);
}
