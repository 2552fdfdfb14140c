// The sky from orbits and the position's error in the tick: GGA, GSA and GSV agree with the sky,
// no fix below four satellites, the error's statistics, and the same seed giving the same bytes.
#include "champs_de_trame.h"
#include "rafale_a_la_seconde.h"
#include "sortie_factice.h"
#include "tick.h"
#include "validation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

namespace {

struct Seance : Seance_rafale {
    Seance() {
        Valider_position(etat, Parametres_init{}, Parametres_vivants{}, h.horloge());
        options.ciel.orbites = true;
        options.date_du_jour = true;
        options.trames.GSA = options.trames.GSV = true;
        options.trames.VTG = options.trames.RMC = false;
    }
    // `s` seconds of the day, UTC, on `aujourdhui` (22 December 2026 unless changed).
    std::vector<std::string> tick(int32_t s) { return rafale(s); }
};

TEST(CielTick, GgaGsaGsvDisentLeMemeCiel) {
    for (const bool plusieurs : {false, true}) {
        Seance s;
        if (plusieurs) {
            s.options.ciel.constellations = 0xF;
            s.options.talker = Talker::GN;
        }
        const std::vector<std::string> trames = s.tick(8 * 3600);
        const Ciel_calcule& ciel = ciel_courant(s.etat);
        ASSERT_TRUE(ciel.calcule);
        ASSERT_TRUE(ciel.dops);
        std::map<std::string, std::map<int, std::pair<int, int>>> gsv; // talker -> number -> (el, az)
        std::vector<std::vector<std::string>> gsa;
        std::vector<std::string> gga;
        for (const std::string& t : trames) {
            const std::vector<std::string> c = champs(t);
            const std::string type = c[0].substr(2);
            if (type == "GGA")
                gga = c;
            if (type == "GSA")
                gsa.push_back(c);
            if (type == "GSV") {
                for (size_t i = 4; i + 2 < c.size(); i += 4)
                    gsv[c[0].substr(0, 2)][std::stoi(c[i])] = {std::stoi(c[i + 1]), std::stoi(c[i + 2])};
            }
            EXPECT_LE(t.size() + 2, 82u) << t;
        }
        ASSERT_EQ(gsa.size(), plusieurs ? 4u : 1u);
        const char* talkers[] = {"GP", "GL", "GA", "GB"};
        size_t utilises = 0;
        std::vector<Direction_satellite> directions;
        for (size_t k = 0; k < gsa.size(); ++k) {
            const std::vector<std::string>& c = gsa[k];
            EXPECT_EQ(c[0], plusieurs ? "GNGSA" : "GPGSA");
            ASSERT_EQ(c.size(), plusieurs ? 19u : 18u);
            if (plusieurs) {
                EXPECT_EQ(c[18], std::to_string(k + 1));
            }
            EXPECT_EQ(c[2], "3");
            // The used ones of this constellation, each in its GSV, highest first.
            int precedente = 91;
            for (size_t i = 3; i < 15 && !c[i].empty(); ++i) {
                const auto sat = gsv[talkers[k]].find(std::stoi(c[i]));
                ASSERT_TRUE(sat != gsv[talkers[k]].end()) << c[i];
                EXPECT_LE(sat->second.first, precedente);
                precedente = sat->second.first;
                directions.push_back(
                    {static_cast<double>(sat->second.second), static_cast<double>(sat->second.first)});
                ++utilises;
            }
            if (k == 1) {
                for (const auto& [n, sat] : gsv["GL"])
                    EXPECT_TRUE(n >= 65 && n <= 96) << n;
            }
        }
        // GGA's count and HDOP are GSA's; the DOPs those of the GSV directions of the listed ones
        // (rounded to the degree and to a tenth).
        EXPECT_EQ(std::stoul(gga[7]), utilises);
        EXPECT_EQ(gga[8], gsa[0][16]);
        const std::optional<Dops> d = calculer_dops(directions);
        ASSERT_TRUE(d);
        EXPECT_NEAR(std::stod(gsa[0][15]), d->PDOP, 0.06);
        EXPECT_NEAR(std::stod(gsa[0][16]), d->HDOP, 0.06);
        EXPECT_NEAR(std::stod(gsa[0][17]), d->VDOP, 0.06);
    }
}

TEST(CielTick, MoinsDeQuatreEnVuePasDeFix) {
    Seance s;
    s.options.trames.RMC = true;
    s.options.ciel.masque_deg = 89;
    const std::vector<std::string> t = s.tick(8 * 3600);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(champs(t[0])[6], "0");
    EXPECT_EQ(champs(t[1]), (std::vector<std::string>{"GPGSA", "A", "1", "", "", "", "", "", "", "", "", "",
                                                      "", "", "", "", "", ""}));
    EXPECT_EQ(t[2], "$GPGSV,1,1,00*CS");
    EXPECT_EQ(champs(t[3])[2], "V");
}

// Across midnight the sky goes on, whether the date follows the time (today's date) or stays (the
// date fields).
TEST(CielTick, MinuitSansSaut) {
    for (const bool date_du_jour : {true, false}) {
        Seance s;
        s.options.date_du_jour = date_du_jour;
        s.tick(86399);
        const Ciel_calcule avant = ciel_courant(s.etat);
        s.aujourdhui = {23, 12, 2026};
        s.tick(0);
        const Ciel_calcule apres = ciel_courant(s.etat);
        ASSERT_EQ(avant.en_vue.size(), apres.en_vue.size());
        for (size_t i = 0; i < avant.en_vue.size(); ++i) {
            EXPECT_EQ(avant.en_vue[i].prn, apres.en_vue[i].prn);
            EXPECT_NEAR(avant.en_vue[i].elevation, apres.en_vue[i].elevation, 0.05) << date_du_jour;
        }
    }
}

// The position's error as the listener reads it: metres north, east and up from the emitted GGA.
struct Erreur_lue {
    double nord, est, haut;
};

Erreur_lue erreur_gga(const std::string& trame, const Etat_simulation& etat) {
    const std::vector<std::string> c = champs(trame);
    const double lat =
        (std::stod(c[2].substr(0, 2)) + std::stod(c[2].substr(2)) / 60) * (c[3] == "S" ? -1 : 1);
    const double lon =
        (std::stod(c[4].substr(0, 3)) + std::stod(c[4].substr(3)) / 60) * (c[5] == "W" ? -1 : 1);
    const Position_geo vraie = ciel_courant(etat).vraie;
    // WGS84 radii of curvature, meridian and prime vertical.
    const double a = 6378137.0, f = 1 / 298.257223563, e2 = f * (2 - f), rad = 3.14159265358979323846 / 180;
    const double s2 = std::pow(std::sin(vraie.latitude * rad), 2);
    const double M = a * (1 - e2) / std::pow(1 - e2 * s2, 1.5), N = a / std::sqrt(1 - e2 * s2);
    return {(lat - vraie.latitude) * rad * M,
            (lon - vraie.longitude) * rad * N * std::cos(vraie.latitude * rad),
            std::stod(c[9]) - vraie.altitude};
}

struct Cas_bruit {
    double sigma;
    int32_t tau, pas;
};

class BruitTick : public ::testing::TestWithParam<Cas_bruit> {};

// Over 10,000 bursts: deviation within 5 %, and the lag-one correlation that of the correlation
// time, exp(-step/tau), within 5 % of tau (independent errors: none).
TEST_P(BruitTick, EcartTypeEtTempsDeCorrelation) {
    const Cas_bruit c = GetParam();
    Seance s;
    s.options.ciel.orbites = false;
    s.options.trames = {};
    s.options.ciel.bruit_m = c.sigma;
    s.options.ciel.bruit_tau_s = c.tau;
    s.options.ciel.bruit_graine = 7;
    s.etat.Altitude_courante = 1000;
    constexpr int n = 10000;
    std::vector<std::array<double, 3>> x;
    for (int i = 0; i < n; ++i) {
        const Erreur_lue e = erreur_gga(s.tick(c.pas * i)[0], s.etat);
        x.push_back({e.nord, e.est, e.haut / 1.5});
    }
    double somme2 = 0, produit = 0, moyenne[3] = {};
    for (const auto& v : x)
        for (int k = 0; k < 3; ++k)
            moyenne[k] += v[static_cast<size_t>(k)] / n;
    for (size_t i = 0; i < x.size(); ++i) {
        for (size_t k = 0; k < 3; ++k) {
            somme2 += std::pow(x[i][k] - moyenne[k], 2);
            if (i > 0)
                produit += (x[i][k] - moyenne[k]) * (x[i - 1][k] - moyenne[k]);
        }
    }
    const double ecart = std::sqrt(somme2 / (3.0 * n));
    const double rho = produit / somme2;
    EXPECT_NEAR(ecart, c.sigma, 0.05 * c.sigma);
    if (c.tau == 0) {
        EXPECT_NEAR(rho, 0, 0.03);
    } else {
        const double tau = -c.pas / std::log(rho);
        EXPECT_NEAR(tau, c.tau, 0.05 * c.tau) << rho;
    }
}

INSTANTIATE_TEST_SUITE_P(Cas, BruitTick,
                         ::testing::Values(Cas_bruit{5, 5, 1}, Cas_bruit{3, 30, 10}, Cas_bruit{10, 0, 1}));

TEST(BruitTick, MemeGraineMemesOctets) {
    auto trames = [](uint32_t graine, double bruit) {
        Seance s;
        s.options.ciel.bruit_m = bruit;
        s.options.ciel.bruit_graine = graine;
        s.options.trames.RMC = true;
        std::vector<std::string> toutes;
        for (int i = 0; i < 20; ++i) {
            for (std::string& t : s.tick(3600 + i))
                toutes.push_back(t);
        }
        return toutes;
    };
    EXPECT_EQ(trames(42, 4), trames(42, 4));
    EXPECT_NE(trames(42, 4), trames(43, 4));
    // Without an error, the position is the true one; the course and speed never change.
    const std::vector<std::string> sans = trames(42, 0), avec = trames(42, 4);
    EXPECT_NE(champs(sans[0])[2], champs(avec[0])[2]);
    EXPECT_EQ(champs(sans.back())[7], champs(avec.back())[7]);
    EXPECT_EQ(champs(sans.back())[8], champs(avec.back())[8]);
}

} // namespace
