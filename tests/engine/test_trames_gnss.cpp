#include "impression_cas.h"
#include "tick_a_14h05.h"
#include "trames_gnss.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <tuple>

namespace {

// The start-up values after a validation at 14:05:09 and one tick in the same second.
struct Premier_tick : Tick_a_14h05 {
    explicit Premier_tick(const Options_sortie& o, const Parametres_vivants& v = {}) : Tick_a_14h05(o, v) {
        tick();
    }
};

Options_sortie toutes(Somme_controle somme = Somme_controle::NMEA, Talker talker = Talker::GP) {
    Options_sortie o;
    o.somme = somme;
    o.talker = talker;
    o.trames = {true, true, true, true};
    return o;
}

TEST(TramesGnss, ToutesDansLOrdreAuDemarrage) {
    const Premier_tick t(toutes());
    EXPECT_EQ(t.sortie.emises, (std::vector<std::string>{
                                   "$GPGGA,140509.00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,*6E",
                                   "$GPGSA,A,3,02,05,07,09,,,,,,,,,9.4,5.2,7.8*3E",
                                   "$GPGSV,2,1,08,02,74,063,47,05,10,200,27,07,68,338,49,09,46,115,43*73",
                                   "$GPGSV,2,2,08,12,20,253,29,13,80,030,51,15,18,168,32,17,50,305,45*75",
                                   "$GPVTG,0.0,T,0.0,M,0.00,N,0.0,K,A*13",
                                   "$GPRMC,140509.00,A,4528.2066,N,00205.7045,E,0.00,0.0,150904,-1.6,E,A*27",
                                   "$GPGLL,4528.2066,N,00205.7045,E,140509.00,A,A*68",
                                   "$GPZDA,140509.00,15,09,2004,00,00*64",
                               }));
    EXPECT_EQ(
        t.sortie.evenements,
        (std::vector<std::string>{"limite", "emise $GPGGA", "emise $GPGSA", "emise $GPGSV", "emise $GPGSV",
                                  "emise $GPVTG", "emise $GPRMC", "emise $GPGLL", "emise $GPZDA"}));
    EXPECT_EQ(t.trame_courante, t.sortie.emises.back());
}

TEST(TramesGnss, SansLesTroisCasesSeulesLesNouvelles) {
    Options_sortie o;
    o.trames.GLL = true;
    o.trames.ZDA = true;
    Tick_a_14h05 t(o);
    t.sortie.cochees[0] = t.sortie.cochees[1] = t.sortie.cochees[2] = false;
    t.tick();
    EXPECT_EQ(t.sortie.emises, (std::vector<std::string>{"$GPGLL,4528.2066,N,00205.7045,E,140509.00,A,A*CS",
                                                         "$GPZDA,140509.00,15,09,2004,00,00*CS"}));
}

// GN names the combined solution; GSV keeps the constellation of its satellites, all GPS.
TEST(TramesGnss, TalkerGnSaufPourLeCiel) {
    const Premier_tick gp(toutes(Somme_controle::CS, Talker::GP));
    const Premier_tick gn(toutes(Somme_controle::CS, Talker::GN));
    ASSERT_EQ(gp.sortie.emises.size(), gn.sortie.emises.size());
    for (size_t i = 0; i < gp.sortie.emises.size(); ++i) {
        const std::string& a = gp.sortie.emises[i];
        ASSERT_EQ(a.substr(0, 3), "$GP");
        const bool ciel = a.substr(3, 3) == "GSV";
        EXPECT_EQ(gn.sortie.emises[i], (ciel ? "$GP" : "$GN") + a.substr(3)) << a;
    }
}

// Mode and dilution from the operator's fields.
struct Cas_gsa {
    const char* nom;
    const char* valide;
    int32_t sat, hdop_1, hdop_2;
    const char* gsa;
};

void PrintTo(const Cas_gsa& c, std::ostream* os) {
    *os << c.nom;
}

class Gsa : public testing::TestWithParam<Cas_gsa> {};

TEST_P(Gsa, ModeEtDilutions) {
    const Cas_gsa& c = GetParam();
    Parametres_vivants v;
    v.texte_trame_valide = c.valide;
    v.Nb_sat = c.sat;
    v.HDOP_1 = c.hdop_1;
    v.HDOP_2 = c.hdop_2;
    Options_sortie o;
    o.trames.GSA = true;
    const Premier_tick t(o, v);
    EXPECT_EQ(t.sortie.emises[1], c.gsa);
}

INSTANTIATE_TEST_SUITE_P(
    Champs, Gsa,
    testing::Values(Cas_gsa{"trois_d", "Y", 4, 5, 2, "$GPGSA,A,3,02,05,07,09,,,,,,,,,9.4,5.2,7.8*CS"},
                    Cas_gsa{"neuf", "Y", 9, 1, 2, "$GPGSA,A,3,02,05,07,09,12,13,15,17,19,,,,2.2,1.2,1.8*CS"},
                    Cas_gsa{"deux_d", "Y", 3, 2, 0, "$GPGSA,A,2,02,05,07,,,,,,,,,,3.6,2.0,3.0*CS"},
                    Cas_gsa{"invalide", "N", 4, 5, 2, "$GPGSA,A,1,02,05,07,09,,,,,,,,,9.4,5.2,7.8*CS"},
                    Cas_gsa{"aucun", "Y", 0, 0, 0, "$GPGSA,A,2,,,,,,,,,,,,,0.0,0.0,0.0*CS"},
                    Cas_gsa{"max", "Y", 9, 9, 9,
                            "$GPGSA,A,3,02,05,07,09,12,13,15,17,19,,,,17.8,9.9,14.9*CS"}),
    [](const testing::TestParamInfo<Cas_gsa>& i) { return i.param.nom; });

// A sky of n satellites at fixed places, to see the split alone.
Champs_gnss ciel_de(size_t n) {
    Champs_gnss g;
    for (size_t i = 0; i < n; ++i) {
        g.en_vue.push_back({static_cast<int32_t>(i + 1), 45, static_cast<int32_t>(10 * i), 40, i < 12});
    }
    return g;
}

struct Cas_gsv {
    size_t en_vue;
    size_t trames;
    size_t dans_la_derniere;
};

void PrintTo(const Cas_gsv& c, std::ostream* os) {
    *os << c.en_vue;
}

class Gsv : public testing::TestWithParam<Cas_gsv> {};

TEST_P(Gsv, QuatreSatellitesParTrame) {
    const Cas_gsv& c = GetParam();
    const std::vector<std::string> t = composer_GSV(ciel_de(c.en_vue));
    ASSERT_EQ(t.size(), c.trames);
    char compte[8];
    std::snprintf(compte, sizeof compte, "%02zu", c.en_vue);
    size_t vus = 0;
    for (size_t k = 0; k < t.size(); ++k) {
        SCOPED_TRACE(t[k]);
        const std::string tete =
            "$GPGSV," + std::to_string(c.trames) + "," + std::to_string(k + 1) + "," + compte;
        ASSERT_EQ(t[k].substr(0, tete.size()), tete);
        EXPECT_TRUE(tient_dans_nmea(t[k]));
        // Each satellite is four fields: a PRN, an elevation, an azimuth, an SNR.
        const std::string corps = t[k].substr(tete.size(), t[k].size() - tete.size() - 3);
        const size_t champs = static_cast<size_t>(std::count(corps.begin(), corps.end(), ','));
        ASSERT_EQ(champs % 4, 0u);
        EXPECT_EQ(champs / 4, k + 1 < t.size() ? 4 : c.dans_la_derniere);
        for (size_t i = 0; i < champs / 4; ++i, ++vus) {
            char groupe[32];
            std::snprintf(groupe, sizeof groupe, ",%02zu,45,%03zu,40", vus + 1, 10 * vus);
            EXPECT_EQ(corps.substr(13 * i, 13), groupe);
        }
    }
    EXPECT_EQ(vus, c.en_vue);
}

INSTANTIATE_TEST_SUITE_P(
    Decoupage, Gsv,
    testing::Values(Cas_gsv{0, 1, 0}, Cas_gsv{1, 1, 1}, Cas_gsv{2, 1, 2}, Cas_gsv{3, 1, 3}, Cas_gsv{4, 1, 4},
                    Cas_gsv{5, 2, 1}, Cas_gsv{6, 2, 2}, Cas_gsv{7, 2, 3}, Cas_gsv{8, 2, 4}, Cas_gsv{9, 3, 1},
                    Cas_gsv{10, 3, 2}, Cas_gsv{11, 3, 3}, Cas_gsv{12, 3, 4}, Cas_gsv{13, 4, 1},
                    Cas_gsv{14, 4, 2}, Cas_gsv{15, 4, 3}, Cas_gsv{16, 4, 4}),
    [](const testing::TestParamInfo<Cas_gsv>& i) { return std::to_string(i.param.en_vue); });

TEST(TramesGnss, AucunSatelliteUneTrameACompteNul) {
    EXPECT_EQ(composer_GSV(ciel_de(0), Somme_controle::NMEA), std::vector<std::string>{"$GPGSV,1,1,00*79"});
}

// A satellite not tracked keeps its place in the sky and has an empty SNR field.
TEST(TramesGnss, SatelliteNonSuiviSansSnr) {
    Champs_gnss g = ciel_de(5);
    g.en_vue[1].snr = snr_inconnu;
    g.en_vue[4].snr = snr_inconnu;
    EXPECT_EQ(composer_GSV(g, Somme_controle::NMEA),
              (std::vector<std::string>{"$GPGSV,2,1,05,01,45,000,40,02,45,010,,03,45,020,40,04,45,030,40*7F",
                                        "$GPGSV,2,2,05,05,45,040,*4C"}));
}

struct Cas_zone {
    const char* nom;
    int32_t decalage_s;
    const char* heures;
    const char* minutes;
};

void PrintTo(const Cas_zone& c, std::ostream* os) {
    *os << c.nom;
}

class Zone : public testing::TestWithParam<Cas_zone> {};

// The local zone of the time field, hours with their sign and minutes taking it.
TEST_P(Zone, ChampsDeZda) {
    const Cas_zone& c = GetParam();
    Tick_a_14h05 t(Options_sortie{});
    t.options.trames.ZDA = true;
    t.sortie.cochees[0] = t.sortie.cochees[1] = t.sortie.cochees[2] = false;
    t.fuseau_s = c.decalage_s;
    t.tick();
    EXPECT_EQ(t.sortie.emises, std::vector<std::string>{std::string("$GPZDA,140509.00,15,09,2004,") +
                                                        c.heures + "," + c.minutes + "*CS"});
}

INSTANTIATE_TEST_SUITE_P(
    Fuseaux, Zone,
    testing::Values(Cas_zone{"utc", 0, "00", "00"}, Cas_zone{"paris_ete", 7200, "02", "00"},
                    Cas_zone{"inde", 19800, "05", "30"}, Cas_zone{"new_york", -18000, "-05", "00"},
                    Cas_zone{"terre_neuve", -12600, "-03", "30"},
                    Cas_zone{"demi_heure_ouest", -1800, "-00", "30"}, Cas_zone{"nepal", 20700, "05", "45"},
                    Cas_zone{"chatham_ete", 49500, "13", "45"}, Cas_zone{"baker", -43200, "-12", "00"},
                    Cas_zone{"secondes_tronquees", 3659, "01", "00"},
                    // Beyond the field's 13 hours: unknown rather than wrong.
                    Cas_zone{"kiritimati", 50400, "", ""}, Cas_zone{"au_dela_ouest", -50400, "", ""}),
    [](const testing::TestParamInfo<Cas_zone>& i) { return i.param.nom; });

TEST(TramesGnss, DateDeZda) {
    Champs_trame a;
    for (const auto& [date, jour, mois, annee] :
         {std::tuple{"150904", "15", "09", "2004"},
          {"010100", "01", "01", "2000"},
          {"311299", "31", "12", "2099"},
          // A day typed beyond its range for a moment: no date rather than a shifted one.
          {"1230904", "", "", ""},
          {"", "", "", ""}}) {
        a.Date_trame = date;
        const Champs_gnss g = champs_gnss(a, {});
        EXPECT_EQ(g.jour + "/" + g.mois + "/" + g.annee, std::string(jour) + "/" + mois + "/" + annee)
            << date;
    }
}

// Every sentence at the widest fields the controls allow, with the longer talker, hundredths and
// a real checksum, against the 82 characters of NMEA 0183.
TEST(TramesGnss, LimiteDe82Caracteres) {
    Etat_simulation etat;
    etat.Heure_hh = "23";
    etat.Heure_mn = "59";
    etat.Heure_ss = "59";
    etat.Heure_courante_ms = 86399999;
    etat.Altitude_courante = -123456789.0L; // a descent at 10 m/s for five months
    etat.Nb_sat = 9;
    etat.HDOP_1 = "9";
    etat.HDOP_2 = "9";
    etat.V_fond = 999;
    etat.Route_fond = 359;
    etat.Route_10_fond = 90;
    etat.trame_valide = "Y";
    etat.mode_indicator = "D";
    etat.Day_txt = "31";
    etat.Month_txt = "12";
    etat.Year_txt = "99";
    Champs_tick c{champs_latitude(-89.9999999L), champs_longitude(-179.9999999L), champs_trame(etat)};
    c.autres.Champ_heure = "235959.99";
    std::vector<Satellite> ciel;
    for (int32_t i = 0; i < max_sat_en_vue; ++i) {
        ciel.push_back({99, 99, 359, 99, i < max_sat_utilises});
    }
    const Champs_gnss g = champs_gnss(c.autres, ciel);
    const auto N = Somme_controle::NMEA;
    const auto GN = Talker::GN;
    std::vector<std::string> trames = {composer_GPGGA(c, N, GN), composer_GSA(g, N, GN),
                                       composer_GPVTG(c, N, GN), composer_GPRMC(c, N, GN),
                                       composer_GLL(c, N, GN),   composer_ZDA(c, g, N, GN)};
    for (const std::string& t : composer_GSV(g, N)) {
        trames.push_back(t);
    }
    // Bytes on the wire with CR LF: GGA, GSA, VTG, RMC, GLL, ZDA, then the four GSV.
    const std::vector<size_t> longueurs = {79, 65, 48, 78, 50, 38, 70, 70, 70, 70};
    ASSERT_EQ(trames.size(), longueurs.size());
    for (size_t i = 0; i < trames.size(); ++i) {
        EXPECT_EQ(trames[i].size() + 2, longueurs[i]) << trames[i];
        EXPECT_TRUE(tient_dans_nmea(trames[i])) << trames[i];
    }
    EXPECT_EQ(trames[0], "$GNGGA,235959.99,8959.9999,S,17959.9999,W,1,09,9.9,-123456789.0,M,12.3,M,,*57");
    EXPECT_EQ(trames[3], "$GNRMC,235959.99,A,8959.9999,S,17959.9999,W,539.42,359.90,311299,-1.6,E,D*0A");
    EXPECT_EQ(trames[1], "$GNGSA,A,3,99,99,99,99,99,99,99,99,99,99,99,99,17.8,9.9,14.9*2E");
    EXPECT_FALSE(tient_dans_nmea(std::string(81, 'x')));
}

} // namespace
