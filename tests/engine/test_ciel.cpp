#include "ciel.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

namespace {

struct Cas_compte {
    int32_t Nb_sat, en_vue, utilises;
};

void PrintTo(const Cas_compte& c, std::ostream* os) {
    *os << c.Nb_sat;
}

class Compte : public testing::TestWithParam<Cas_compte> {};

TEST_P(Compte, UtilisesPuisQuelquesAutres) {
    const Cas_compte& c = GetParam();
    const std::vector<Satellite> ciel = ciel_synthetique(c.Nb_sat, 50709);
    ASSERT_EQ(ciel.size(), static_cast<size_t>(c.en_vue));
    std::set<int32_t> prn;
    for (size_t i = 0; i < ciel.size(); ++i) {
        EXPECT_EQ(ciel[i].utilise, i < static_cast<size_t>(c.utilises)) << i;
        EXPECT_GE(ciel[i].prn, 1);
        EXPECT_LE(ciel[i].prn, 32);
        prn.insert(ciel[i].prn);
    }
    EXPECT_EQ(prn.size(), ciel.size()) << "one PRN per satellite";
}

INSTANTIATE_TEST_SUITE_P(Ciel, Compte,
                         testing::Values(Cas_compte{0, 0, 0}, Cas_compte{1, 5, 1}, Cas_compte{4, 8, 4},
                                         Cas_compte{9, 13, 9}, Cas_compte{12, 16, 12}, Cas_compte{13, 16, 12},
                                         Cas_compte{2147483647, 16, 12}, Cas_compte{-10, 0, 0}),
                         [](const testing::TestParamInfo<Cas_compte>& i) {
                             return i.param.Nb_sat < 0 ? "moins" + std::to_string(-i.param.Nb_sat)
                                                       : std::to_string(i.param.Nb_sat);
                         });

int ecart_angle(int32_t a, int32_t b) {
    const int d = std::abs(a - b) % 360;
    return d > 180 ? 360 - d : d;
}

// Over a whole day, second by second (and across midnight), every satellite stays in the sky and
// moves by at most a degree a second: a listener sees it drift, never jump.
TEST(Ciel, LentEtContinuToutLeJour) {
    std::vector<Satellite> avant = ciel_synthetique(12, 86399);
    int32_t el_min = 90, el_max = 0;
    bool bouge = false;
    for (int s = 0; s <= 86400; ++s) {
        const std::vector<Satellite> ciel = ciel_synthetique(12, s % 86400);
        ASSERT_EQ(ciel.size(), 16u);
        for (size_t i = 0; i < ciel.size(); ++i) {
            const Satellite &a = avant[i], &c = ciel[i];
            ASSERT_EQ(c.prn, a.prn);
            ASSERT_GE(c.elevation, 10) << s;
            ASSERT_LE(c.elevation, 80) << s;
            ASSERT_GE(c.azimut, 0);
            ASSERT_LE(c.azimut, 359);
            ASSERT_GE(c.snr, 20);
            ASSERT_LE(c.snr, 60);
            ASSERT_LE(std::abs(c.elevation - a.elevation), 1) << "PRN " << c.prn << " at " << s << " s";
            ASSERT_LE(ecart_angle(c.azimut, a.azimut), 1) << "PRN " << c.prn << " at " << s << " s";
            ASSERT_LE(std::abs(c.snr - a.snr), 1) << "PRN " << c.prn << " at " << s << " s";
            el_min = std::min(el_min, c.elevation);
            el_max = std::max(el_max, c.elevation);
            bouge = bouge || c.azimut != a.azimut;
        }
        avant = ciel;
    }
    EXPECT_TRUE(bouge);
    EXPECT_LT(el_min, 15) << "satellites low over the horizon too";
    EXPECT_GT(el_max, 75) << "and high overhead";
}

TEST(Ciel, LeMemeCielALaMemeHeure) {
    const std::vector<Satellite> a = ciel_synthetique(9, 50709.25);
    const std::vector<Satellite> b = ciel_synthetique(9, 50709.25);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].elevation, b[i].elevation);
        EXPECT_EQ(a[i].azimut, b[i].azimut);
        EXPECT_EQ(a[i].snr, b[i].snr);
    }
    // A satellite in use keeps its place whatever the count in use.
    const std::vector<Satellite> quatre = ciel_synthetique(4, 50709.25);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(quatre[i].prn, a[i].prn);
        EXPECT_EQ(quatre[i].elevation, a[i].elevation);
    }
}

} // namespace
