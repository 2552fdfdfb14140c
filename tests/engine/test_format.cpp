#include "format.h"

#include <gtest/gtest.h>

namespace {

struct Cas_fixe {
    long double valeur;
    int decimales, largeur;
    const char* attendu;
};

class Fixe : public testing::TestWithParam<Cas_fixe> {};

TEST_P(Fixe, Texte) {
    const auto& c = GetParam();
    EXPECT_EQ(texte_fixe(c.valeur, c.decimales, c.largeur), c.attendu)
        << static_cast<double>(c.valeur) << " d=" << c.decimales << " w=" << c.largeur;
}

INSTANTIATE_TEST_SUITE_P(
    Format, Fixe,
    testing::Values(
        // Width, sign and no cut.
        Cas_fixe{0.0L, 1, 5, "  0.0"}, Cas_fixe{-10.0L, 1, 5, "-10.0"}, Cas_fixe{1234.0L, 1, 5, "1234.0"},
        Cas_fixe{-330.0L, 1, 7, " -330.0"}, Cas_fixe{100000.0L, 0, 8, "  100000"},
        Cas_fixe{123456789.0L, 0, 8, "123456789"}, Cas_fixe{45.5L, 7, 3, "45.5000000"},
        // Halves away from zero.
        Cas_fixe{2.5L, 0, 8, "       3"}, Cas_fixe{-2.5L, 0, 1, "-3"}, Cas_fixe{0.125L, 2, 0, "0.13"},
        Cas_fixe{-0.125L, 2, 0, "-0.13"}, Cas_fixe{2.4L, 0, 0, "2"},
        // Reduction to 18 significant digits before the rounding: 2.4999999999999999999 is
        // 2.50000000000000000 there, so it shows 3.
        Cas_fixe{2.5L - 0x1p-62L, 0, 0, "3"}, Cas_fixe{2.5L - 0x1p-50L, 0, 0, "2"},
        Cas_fixe{99.995L, 2, 0, "100.00"}, Cas_fixe{0.05L, 1, 0, "0.1"},
        // Carry through every digit.
        Cas_fixe{9.96L, 1, 0, "10.0"}, Cas_fixe{999999.5L, 0, 0, "1000000"},
        // Small values and a rounded zero, which carries no sign.
        Cas_fixe{0.00000005L, 7, 0, "0.0000001"}, Cas_fixe{0.00000004L, 7, 0, "0.0000000"},
        Cas_fixe{-0.04L, 1, 0, "0.0"}, Cas_fixe{-0.0L, 2, 0, "0.00"}, Cas_fixe{1e-30L, 2, 4, "0.00"},
        // Beyond 18 significant digits the rest are zeros.
        Cas_fixe{1234567890123456789012.0L, 1, 0, "1234567890123456790000.0"},
        Cas_fixe{53.995680345572354L, 2, 0, "54.00"}));

TEST(Format, DeuxChiffres) {
    const std::pair<int, const char*> cas[] = {{0, "00"},  {5, "05"},  {9, "09"},
                                               {10, "10"}, {15, "15"}, {99, "99"}};
    for (const auto& [n, attendu] : cas) {
        EXPECT_EQ(texte_deux_chiffres(n), attendu) << n;
    }
}

struct Cas_sept {
    long double x;
    uint64_t entier;
    uint32_t fraction;
};

class Sept : public testing::TestWithParam<Cas_sept> {};

TEST_P(Sept, ArrondiExact) {
    const auto& c = GetParam();
    const Sept_decimales r = arrondi_sept_decimales(c.x);
    EXPECT_EQ(r.entier, c.entier) << static_cast<double>(c.x);
    EXPECT_EQ(r.fraction, c.fraction) << static_cast<double>(c.x);
}

INSTANTIATE_TEST_SUITE_P(
    Format, Sept,
    testing::Values(Cas_sept{0.0L, 0, 0}, Cas_sept{45.47011111111L, 45, 4701111}, Cas_sept{-0.5L, 0, 5000000},
                    Cas_sept{45.99999999L, 46, 0},
                    Cas_sept{0.00000004L, 0, 0}, // The nearest binary value to 0.00000005 lies under the tie.
                    Cas_sept{0.00000005L, 0, 0},
                    // 2^-8 is 39062.5 ten-millionths: a true tie.
                    Cas_sept{0.00390625L, 0, 39063}, Cas_sept{-0.00390625L, 0, 39063},
                    // A binary value just under the tie stays down.
                    Cas_sept{0.00000015L - 0x1p-80L, 0, 1}, Cas_sept{185.0L, 185, 0},
                    Cas_sept{1e12L, 1000000000000u, 0}));

} // namespace
