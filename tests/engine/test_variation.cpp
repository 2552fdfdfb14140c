// RMC's magnetic variation and VTG's magnetic track: today's -1.6,E by default, unknown for the
// standard receiver, the true track corrected by a variation given.
#include "tick_a_14h05.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

struct CasVariation {
    const char* nom;
    bool standard;
    std::optional<int32_t> variation_dixiemes;
    int32_t Route, Route_10;
    bool fix_perdu;
    const char* vtg;
    const char* rmc;
};

void PrintTo(const CasVariation& c, std::ostream* os) {
    *os << c.nom;
}

class Variation : public ::testing::TestWithParam<CasVariation> {};

} // namespace

TEST_P(Variation, RmcAndVtgBytes) {
    const CasVariation c = GetParam();
    Options_sortie o;
    o.standard = c.standard;
    o.variation_dixiemes = c.variation_dixiemes;
    o.defauts.fix_perdu = c.fix_perdu;
    Parametres_vivants v;
    v.Route = c.Route;
    v.Route_10 = c.Route_10;
    Tick_a_14h05 t(o, v);
    t.tick();
    ASSERT_EQ(t.sortie.fil.size(), 3u);
    EXPECT_EQ(t.sortie.fil[1], c.vtg);
    EXPECT_EQ(t.sortie.fil[2], c.rmc);
}

// Magnetic = true - east variation = true + west variation, in [0, 360).
INSTANTIATE_TEST_SUITE_P(
    Cas, Variation,
    ::testing::Values(
        CasVariation{"par_defaut",
                     false,
                     {},
                     45,
                     0,
                     false,
                     "$GPVTG,45.0,T,45.0,M,0.00,N,0.0,K,A*CS",
                     "$GPRMC,140509.00,A,4528.2066,N,00205.7045,E,0.00,45.0,150904,-1.6,E,A*CS"},
        CasVariation{"standard_inconnue",
                     true,
                     {},
                     45,
                     0,
                     false,
                     "$GPVTG,45.0,T,,M,0.00,N,0.0,K,A*CS",
                     "$GPRMC,140509.00,A,4528.2066,N,00205.7045,E,0.00,45.0,150904,,,A*CS"},
        CasVariation{"ouest", true, -16, 45, 0, false, "$GPVTG,45.0,T,46.6,M,0.00,N,0.0,K,A*CS",
                     "$GPRMC,140509.00,A,4528.2066,N,00205.7045,E,0.00,45.0,150904,1.6,W,A*CS"},
        CasVariation{"sans_standard", false, -16, 45, 0, false, "$GPVTG,45.0,T,46.6,M,0.00,N,0.0,K,A*CS",
                     "$GPRMC,140509.00,A,4528.2066,N,00205.7045,E,0.00,45.0,150904,1.6,W,A*CS"},
        CasVariation{"est_sous_zero", false, 25, 1, 0, false, "$GPVTG,1.0,T,358.5,M,0.00,N,0.0,K,A*CS",
                     "$GPRMC,140509.00,A,4528.2066,N,00205.7045,E,0.00,1.0,150904,2.5,E,A*CS"},
        CasVariation{"ouest_au_dela_de_360", false, -50, 359, 90, false,
                     "$GPVTG,359.90,T,4.90,M,0.00,N,0.0,K,A*CS",
                     "$GPRMC,140509.00,A,4528.2066,N,00205.7045,E,0.00,359.90,150904,5.0,W,A*CS"},
        CasVariation{"centiemes", false, -16, 123, 5, false, "$GPVTG,123.5,T,125.1,M,0.00,N,0.0,K,A*CS",
                     "$GPRMC,140509.00,A,4528.2066,N,00205.7045,E,0.00,123.5,150904,1.6,W,A*CS"},
        CasVariation{"zero", false, 0, 10, 0, false, "$GPVTG,10.0,T,10.0,M,0.00,N,0.0,K,A*CS",
                     "$GPRMC,140509.00,A,4528.2066,N,00205.7045,E,0.00,10.0,150904,0.0,E,A*CS"},
        CasVariation{"fix_perdu", false, -16, 45, 0, true, "$GPVTG,,T,,M,,N,,K,N*CS",
                     "$GPRMC,140509.00,V,,,,,,,150904,1.6,W,N*CS"}),
    [](const ::testing::TestParamInfo<CasVariation>& i) { return std::string(i.param.nom); });
