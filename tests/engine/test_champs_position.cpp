#include "champs_position.h"
#include "impression_cas.h"
#include "reel48.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct Cas_axe {
    const char* nom;
    bool latitude;
    long double valeur;
    const char *decimal, *champ, *hemisphere, *dms;
};

void PrintTo(const Cas_axe& c, std::ostream* os) {
    *os << c.nom << " " << (c.latitude ? "lat " : "long ") << reel_lisible(c.valeur);
}

class Champs_axe : public testing::TestWithParam<Cas_axe> {};

TEST_P(Champs_axe, TextesDesTramesEtDesLabels) {
    const auto& c = GetParam();
    // The position is held as a stored real.
    const Reel48 x = c.valeur;
    const Champs_position p = c.latitude ? champs_latitude(x) : champs_longitude(x);
    EXPECT_EQ(p.label_decimal, c.decimal);
    EXPECT_EQ(p.champ, c.champ);
    EXPECT_EQ(p.degres_trame + p.minutes_trame + "." + p.decimales_trame, c.champ);
    EXPECT_EQ(p.hemisphere_trame, c.hemisphere);
    EXPECT_EQ(p.label_dms, c.dms);
}

#define DEG "\xB0"

INSTANTIATE_TEST_SUITE_P(
    Position, Champs_axe,
    testing::Values(
        Cas_axe{"defaut_lat", true, 45.0L + 28.0L / 60 + 12.40L / 3600, "+45.4701111", "4528.2066", "N",
                "Lat:   45" DEG "N 28' 12.40\""},
        Cas_axe{"defaut_long", false, 2.095075L, "+002.0950750", "00205.7045", "E",
                "Long:   002" DEG "E 05' 42.27\""},
        Cas_axe{"zero_lat", true, 0.0L, "-00.0000000", "0000.0000", "S", "Lat:   00" DEG "S 00' 0.00\""},
        Cas_axe{"zero_long", false, 0.0L, "-000.0000000", "00000.0000", "W",
                "Long:   000" DEG "W 00' 0.00\""},
        Cas_axe{"zero_negatif", true, -0.0L, "-00.0000000", "0000.0000", "S", "Lat:   00" DEG "S 00' 0.00\""},
        Cas_axe{"signe_avant_arrondi", true, 0.00000004L, "+00.0000000", "0000.0000", "N",
                "Lat:   00" DEG "N 00' 0.00\""},
        Cas_axe{"petit_negatif", true, -0.0000001L, "-00.0000001", "0000.0000", "S",
                "Lat:   00" DEG "S 00' 0.00\""},
        Cas_axe{"retenue_sur_le_degre", true, 45.99999999L, "+46.0000000", "4600.0000", "N",
                "Lat:   46" DEG "N 00' 0.00\""},
        Cas_axe{"minutes_tronquees", true, 45.4833317L, "+45.4833317", "4528.9999", "N",
                "Lat:   45" DEG "N 28' 59.99\""},
        Cas_axe{"cinq_et_demi", true, 5.5L, "+05.5000000", "0530.0000", "N", "Lat:   05" DEG "N 30' 0.00\""},
        Cas_axe{"sud", true, -33.8568L, "-33.8568000", "3351.4080", "S", "Lat:   33" DEG "S 51' 24.48\""},
        Cas_axe{"secondes_sous_dix", false, -122.4194L, "-122.4194000", "12225.1640", "W",
                "Long:   122" DEG "W 25' 9.84\""},
        Cas_axe{"retenue_180", false, 179.99999999L, "+180.0000000", "18000.0000", "E",
                "Long:   180" DEG "E 00' 0.00\""},
        Cas_axe{"sans_controle_de_domaine", false, 185.0L, "+185.0000000", "18500.0000", "E",
                "Long:   185" DEG "E 00' 0.00\""},
        Cas_axe{"au_dela_du_pole", true, 95.5L, "+95.5000000", "9530.0000", "N",
                "Lat:   95" DEG "N 30' 0.00\""},
        // Seconds that round to 60.00 carry into the minutes of the display only.
        Cas_axe{"soixante_secondes", true, 45.48333331L, "+45.4833333", "4528.9999", "N",
                "Lat:   45" DEG "N 29' 0.00\""},
        Cas_axe{"soixante_secondes_jusqu_au_degre", true, 45.9999999L, "+45.9999999", "4559.9999", "N",
                "Lat:   46" DEG "N 00' 0.00\""},
        // Three-digit latitudes and four-digit longitudes are written in full, never cut.
        Cas_axe{"latitude_trois_chiffres", true, 123.5L, "+123.5000000", "12330.0000", "N",
                "Lat:   123" DEG "N 30' 0.00\""},
        Cas_axe{"longitude_quatre_chiffres", false, -1000.25L, "-1000.2500000", "100015.0000", "W",
                "Long:   1000" DEG "W 15' 0.00\""}),
    [](const testing::TestParamInfo<Cas_axe>& i) { return i.param.nom; });

} // namespace
