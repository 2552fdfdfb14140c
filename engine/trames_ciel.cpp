#include "trames_ciel.h"

#include "ciel_calcule.h"
#include "format.h"

#include <algorithm>
#include <bit>

namespace {

std::string deux_chiffres(int32_t n) {
    return texte_zeros(static_cast<uint64_t>(std::clamp(n, 0, 99)), 2);
}

std::vector<Satellite> de(const Champs_gnss& g, Constellation c) {
    std::vector<Satellite> v;
    for (const Satellite& s : g.en_vue) {
        if (s.constellation == c)
            v.push_back(s);
    }
    return v;
}

// NMEA 4.11's signal ID of each system's open L1 signal: GPS L1 C/A, GLONASS L1 C/A, Galileo E1,
// BeiDou B1I.
std::string_view signal_l1(Constellation c) {
    return c == Constellation::Galileo ? "7" : "1";
}

} // namespace

std::vector<std::string> composer_GSA_orbites(const Champs_gnss& g, Somme_controle somme, Talker talker,
                                              bool v4_11) {
    // NMEA 4.11 always names the system; before it, only several systems need it.
    const bool plusieurs = v4_11 || std::popcount(g.constellations) > 1;
    std::vector<std::string> trames;
    for (int k = 0; k < nb_constellations; ++k) {
        const auto c = static_cast<Constellation>(k);
        if (!(g.constellations & bit_constellation(c)))
            continue;
        std::vector<std::string> prn;
        for (const Satellite& s : de(g, c)) {
            if (s.utilise && prn.size() < static_cast<size_t>(max_utilises_par_constellation))
                prn.push_back(deux_chiffres(s.prn));
        }
        const std::string id = std::to_string(id_systeme(c));
        std::vector<std::string_view> champs(plusieurs ? 18 : 17);
        champs[0] = "A";
        champs[1] = g.mode_fix;
        for (size_t i = 0; i < prn.size(); ++i)
            champs[2 + i] = prn[i];
        champs[14] = g.PDOP;
        champs[15] = g.HDOP;
        champs[16] = g.VDOP;
        if (plusieurs)
            champs[17] = id;
        const std::string talker_nom = talker == Talker::GN ? "GN" : talker_constellation(c);
        trames.push_back(composer_trame(talker_nom + "GSA", champs, somme));
    }
    return trames;
}

std::vector<std::string> composer_GSV_orbites(const Champs_gnss& g, Somme_controle somme, bool v4_11) {
    std::vector<std::string> trames;
    for (int k = 0; k < nb_constellations; ++k) {
        const auto c = static_cast<Constellation>(k);
        if (!(g.constellations & bit_constellation(c)))
            continue;
        const std::vector<Satellite> sats = de(g, c);
        const size_t n = sats.size();
        const size_t total = std::max<size_t>(1, (n + 3) / 4);
        const std::string nom = std::string(talker_constellation(c)) + "GSV";
        const std::string texte_total = std::to_string(total);
        const std::string texte_n = deux_chiffres(static_cast<int32_t>(n));
        for (size_t p = 0; p < total; ++p) {
            std::vector<std::string> textes;
            for (size_t i = 4 * p; i < n && i < 4 * p + 4; ++i) {
                const Satellite& s = sats[i];
                textes.push_back(deux_chiffres(s.prn));
                textes.push_back(deux_chiffres(s.elevation));
                textes.push_back(texte_zeros(static_cast<uint64_t>(std::clamp(s.azimut, 0, 359)), 3));
                textes.push_back(s.snr == snr_inconnu ? std::string() : deux_chiffres(s.snr));
            }
            const std::string rang = std::to_string(p + 1);
            std::vector<std::string_view> champs = {texte_total, rang, texte_n};
            champs.insert(champs.end(), textes.begin(), textes.end());
            if (v4_11)
                champs.push_back(signal_l1(c));
            trames.push_back(composer_trame(nom, champs, somme));
        }
    }
    return trames;
}
