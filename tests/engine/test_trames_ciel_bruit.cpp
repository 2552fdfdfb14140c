// GST, HDT, GNS, TXT and the templates with the orbit sky and the position's error, each against
// the other sentences of the same burst and the burst's state.
#include "champs_de_trame.h"
#include "rafale_a_la_seconde.h"
#include "sortie_factice.h"
#include "tick.h"
#include "validation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

// 22 December 2026, UTC, at 45.47 N 2.10 E (the start-up values), on a course of 123.4 at 36 km/h.
struct Seance : Seance_rafale {
    explicit Seance(int32_t nb_sat = 4) {
        Parametres_vivants v;
        v.Route = 123;
        v.Route_10 = 4;
        v.V_Horizontale = 36;
        v.Nb_sat = nb_sat;
        Valider_position(etat, Parametres_init{}, v, h.horloge());
        options.date_du_jour = true;
        options.trames = {true, true, true, true};
        options.trames.HDT = options.trames.GST = options.trames.GNS = options.trames.TXT = true;
    }
    // The burst at `s` seconds of the day: its sentences by type ("GGA", ...), GSA and TXT in a list.
    std::map<std::string, std::vector<std::vector<std::string>>> tick(int32_t s) {
        std::map<std::string, std::vector<std::vector<std::string>>> t;
        for (const std::string& e : rafale(s)) {
            const std::vector<std::string> c = champs(e);
            t[e[1] == 'P' ? c[0] : c[0].substr(2)].push_back(c);
        }
        return t;
    }
};

double degres(const std::string& champ, const std::string& hemisphere, size_t chiffres_degres) {
    const double d =
        std::stod(champ.substr(0, chiffres_degres)) + std::stod(champ.substr(chiffres_degres)) / 60;
    return hemisphere == "S" || hemisphere == "W" ? -d : d;
}

struct Cas_gst {
    const char* nom;
    bool orbites;
    double bruit;
};

class GstCielBruit : public ::testing::TestWithParam<Cas_gst> {};

// With the error on: its own deviations (north and east sigma, altitude 1.5 sigma), a circular
// ellipse of sigma, and an RMS that gives the horizontal sigma x sqrt(2) through GGA's HDOP.
// Without: HDOP x 3 m over the two axes and, from orbits, GSA's VDOP x 3 m in altitude.
TEST_P(GstCielBruit, EcartsDeLaRafale) {
    const Cas_gst c = GetParam();
    Seance s;
    s.options.ciel.orbites = c.orbites;
    s.options.ciel.constellations = 0x3;
    s.options.talker = Talker::GN;
    s.options.ciel.bruit_m = c.bruit;
    s.options.ciel.bruit_graine = 3;
    auto t = s.tick(8 * 3600);
    const std::vector<std::string>& gst = t["GST"].at(0);
    ASSERT_EQ(gst.size(), 9u);
    const double hdop = std::stod(t["GGA"].at(0)[8]);
    const double vdop = std::stod(t["GSA"].at(0)[17]);
    const double rms = std::stod(gst[2]), grand = std::stod(gst[3]), petit = std::stod(gst[4]);
    const double lat = std::stod(gst[6]), lon = std::stod(gst[7]), alt = std::stod(gst[8]);
    EXPECT_EQ(gst[1], t["GGA"][0][1]);
    EXPECT_EQ(gst[5], "0.0");
    EXPECT_EQ(grand, lat);
    EXPECT_EQ(petit, lon);
    if (c.bruit > 0) {
        EXPECT_NEAR(lat, c.bruit, 0.051);
        EXPECT_NEAR(lon, c.bruit, 0.051);
        EXPECT_NEAR(alt, 1.5 * c.bruit, 0.051);
        // Both written to a tenth.
        EXPECT_NEAR(rms * hdop, std::sqrt(2.0) * c.bruit, 0.051 * (hdop + rms));
    } else {
        EXPECT_EQ(rms, 3.0);
        EXPECT_NEAR(lat, hdop * 3 / std::sqrt(2.0), 0.051);
        EXPECT_NEAR(lon, hdop * 3 / std::sqrt(2.0), 0.051);
        EXPECT_NEAR(alt, (c.orbites ? vdop : 1.5 * hdop) * 3, 0.051);
    }
    if (c.orbites) {
        // No fix from orbits: only the time.
        s.options.ciel.masque_deg = 89;
        t = s.tick(8 * 3600 + 1);
        EXPECT_EQ(t["GST"].at(0),
                  (std::vector<std::string>{"GNGST", "080001.00", "", "", "", "", "", "", ""}));
    }
}

INSTANTIATE_TEST_SUITE_P(Cas, GstCielBruit,
                         ::testing::Values(Cas_gst{"ciel_fixe", false, 0}, Cas_gst{"orbites", true, 0},
                                           Cas_gst{"orbites_bruit", true, 4},
                                           Cas_gst{"ciel_fixe_bruit", false, 0.7}),
                         [](const auto& i) { return std::string(i.param.nom); });

// The heading is the course of the true motion, whatever the error does to the positions.
TEST(HdtBruit, CapDuMouvementVrai) {
    Seance s;
    s.options.ciel.bruit_m = 30;
    s.options.ciel.bruit_tau_s = 0;
    for (int i = 0; i < 5; ++i) {
        auto t = s.tick(3600 + i);
        EXPECT_EQ(t["HDT"].at(0), (std::vector<std::string>{"GPHDT", "123.4", "T"}));
        EXPECT_EQ(t["RMC"].at(0)[8], "123.4");
        EXPECT_EQ(s.etat.Route_fond, 123);
    }
}

struct Cas_gns {
    const char* nom;
    uint32_t constellations;
    Version_nmea version;
    const char* modes;
};

class GnsOrbites : public ::testing::TestWithParam<Cas_gns> {};

// One mode per constellation, "A" for those whose GSA lists satellites; the count and HDOP are
// GGA's, in two digits; fewer than four in view: the no-fix forms.
TEST_P(GnsOrbites, ModesEtChampsDeGga) {
    const Cas_gns c = GetParam();
    Seance s;
    s.options.ciel.orbites = true;
    s.options.ciel.constellations = c.constellations;
    s.options.ciel.bruit_m = 2;
    s.options.version = c.version;
    s.options.talker = Talker::GN;
    auto t = s.tick(8 * 3600);
    const std::vector<std::string>& gns = t["GNS"].at(0);
    const std::vector<std::string>& gga = t["GGA"].at(0);
    EXPECT_EQ(gns[6], c.modes);
    std::string selon_gsa(std::string(c.modes).size(), 'N');
    for (const std::vector<std::string>& gsa : t["GSA"]) {
        const size_t systeme = gsa.size() > 18 ? std::stoul(gsa[18]) : 1;
        if (!gsa[3].empty())
            selon_gsa[systeme - 1] = 'A';
    }
    EXPECT_EQ(gns[6], selon_gsa);
    EXPECT_EQ(gns[7].size(), 2u);
    EXPECT_EQ(std::stoi(gns[7]), std::stoi(gga[7]));
    EXPECT_EQ(gns[8], gga[8]);
    for (size_t i = 1; i <= 5; ++i)
        EXPECT_EQ(gns[i], gga[i]) << i;
    if (c.version == Version_nmea::v4_11) {
        EXPECT_EQ(gns.back(), "S");
    }

    s.options.ciel.masque_deg = 89;
    t = s.tick(8 * 3600 + 1);
    EXPECT_EQ(t["GNS"].at(0)[6], std::string(std::string(c.modes).size(), 'N'));
    EXPECT_EQ(t["GNS"][0][7], "00");
    EXPECT_EQ(t["GNS"][0][8], "");
    if (c.version == Version_nmea::v4_11) {
        EXPECT_EQ(t["GNS"][0].back(), "V");
    }
}

INSTANTIATE_TEST_SUITE_P(Cas, GnsOrbites,
                         ::testing::Values(Cas_gns{"gps_2_3", 0x1, Version_nmea::v2_3, "AN"},
                                           Cas_gns{"gps_4_11", 0x1, Version_nmea::v4_11, "ANNNNN"},
                                           Cas_gns{"gps_galileo_2_3", 0x5, Version_nmea::v2_3, "ANA"},
                                           Cas_gns{"glonass_beidou_2_3", 0xA, Version_nmea::v2_3, "NANA"},
                                           Cas_gns{"quatre_4_11", 0xF, Version_nmea::v4_11, "AAAANN"}),
                         [](const auto& i) { return std::string(i.param.nom); });

// The orbit sky losing and regaining the fix is told once each time.
TEST(TxtOrbites, FixPerduPuisRetrouve) {
    Seance s;
    s.options.ciel.orbites = true;
    EXPECT_EQ(s.tick(3600)["TXT"].size(), 1u);
    EXPECT_EQ(s.tick(3601)["TXT"].size(), 0u);
    s.options.ciel.masque_deg = 89;
    auto t = s.tick(3602);
    EXPECT_EQ(t["GGA"].at(0)[6], "0");
    EXPECT_EQ(t["TXT"].at(0)[4], "FIX LOST");
    EXPECT_EQ(s.tick(3603)["TXT"].size(), 0u);
    s.options.ciel.masque_deg = 5;
    EXPECT_EQ(s.tick(3604)["TXT"].at(0)[4], "FIX OK");
}

struct Cas_gabarit {
    const char* nom;
    bool orbites;
    double bruit;
    int32_t masque, nb_sat;
};

class GabaritRafale : public ::testing::TestWithParam<Cas_gabarit> {};

// The placeholders carry what GGA and RMC of the same burst carry; the decimal degrees are those
// of the position sent (the emitted one under the error), the count two digits.
TEST_P(GabaritRafale, ValeursDeGgaEtRmc) {
    const Cas_gabarit c = GetParam();
    Seance s(c.nb_sat);
    s.options.ciel.orbites = c.orbites;
    s.options.ciel.constellations = 0xF;
    s.options.ciel.masque_deg = c.masque;
    s.options.ciel.bruit_m = c.bruit;
    s.options.gabarits.push_back(std::get<Gabarit>(lire_gabarit(
        "PSIMT,{sats},{hdop},{quality},{status},{lat},{ns},{lon},{ew},{alt},{lat_deg},{lon_deg}")));
    const auto t = s.tick(8 * 3600);
    const std::vector<std::string>& p = t.at("PSIMT").at(0);
    const std::vector<std::string>& gga = t.at("GGA").at(0);
    const std::vector<std::string>& rmc = t.at("RMC").at(0);
    EXPECT_EQ(p[1].size(), 2u);
    EXPECT_EQ(std::stoi(p[1]), std::stoi(gga[7]));
    EXPECT_EQ(p[2], gga[8]);
    EXPECT_EQ(p[3], gga[6]);
    EXPECT_EQ(p[4], rmc[2]);
    EXPECT_EQ(std::vector<std::string>(p.begin() + 5, p.begin() + 9),
              std::vector<std::string>(gga.begin() + 2, gga.begin() + 6));
    EXPECT_EQ(std::stod(p[9]), std::stod(gga[9]));
    // 0.0001 minute is 1.7e-6 degree.
    EXPECT_NEAR(std::stod(p[10]), degres(gga[2], gga[3], 2), 1.7e-6);
    EXPECT_NEAR(std::stod(p[11]), degres(gga[4], gga[5], 3), 1.7e-6);
    const Position_geo& emise = ciel_courant(s.etat).emise;
    EXPECT_NEAR(std::stod(p[10]), emise.latitude, 5e-8);
    EXPECT_NEAR(std::stod(p[11]), emise.longitude, 5e-8);
    if (c.bruit > 0) {
        EXPECT_GT(std::abs(emise.latitude - static_cast<double>(s.etat.Lat_courante)), 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(Cas, GabaritRafale,
                         ::testing::Values(Cas_gabarit{"ciel_fixe_12", false, 0, 5, 12},
                                           Cas_gabarit{"ciel_fixe_bruit", false, 8, 5, 7},
                                           Cas_gabarit{"orbites_bruit", true, 8, 5, 4},
                                           Cas_gabarit{"orbites_sans_fix", true, 8, 89, 4}),
                         [](const auto& i) { return std::string(i.param.nom); });

} // namespace
