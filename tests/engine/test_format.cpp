#include "format.h"
#include "impression_cas.h"

#include "reel48.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <ostream>
#include <random>

namespace {

struct Cas_fixe {
    long double valeur;
    int decimales, largeur;
    const char* attendu;
};

void PrintTo(const Cas_fixe& c, std::ostream* os) {
    *os << reel_lisible(c.valeur) << " d=" << c.decimales << " w=" << c.largeur;
}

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
        Cas_fixe{53.995680345572354L, 2, 0, "54.00"},
        // Beyond the exact integer path: many decimals, huge magnitudes.
        Cas_fixe{-1.5L, 20, 0, "-1.50000000000000000000"}, Cas_fixe{0.1L, 18, 0, "0.100000000000000000"},
        Cas_fixe{1e30L, 0, 0, "1000000000000000000000000000000"}, Cas_fixe{-1e-30L, 1, 0, "0.0"},
        Cas_fixe{HUGE_VALL, 1, 5, "  INF"}));

// Reference: the decimal digits printed by the C library (70 of them, exact enough to place
// every rounding), rounded by hand to 18 significant digits and then to d decimals.
std::string reference(long double v, int d) {
    char b[128];
    std::snprintf(b, sizeof b, "%.70Le", std::fabs(v));
    std::string chiffres;
    const char* p = b;
    for (; *p != 'e'; ++p) {
        if (*p != '.') {
            chiffres.push_back(*p);
        }
    }
    int exposant = std::atoi(p + 1);
    // As an integer count of 10^(exposant - 17).
    auto plus_un = [](std::string& c) {
        int i = static_cast<int>(c.size()) - 1;
        while (i >= 0 && c[static_cast<size_t>(i)] == '9') {
            c[static_cast<size_t>(i--)] = '0';
        }
        if (i < 0) {
            c.insert(c.begin(), '1');
        } else {
            ++c[static_cast<size_t>(i)];
        }
    };
    std::string s18 = chiffres.substr(0, 18);
    if (chiffres[18] >= '5') {
        plus_un(s18);
    }
    // Decimals held by s18: 17 - exposant (s18 may have grown to 19 digits, same weight).
    const int q = 17 - exposant;
    std::string r;
    if (q <= d) {
        r = s18 + std::string(static_cast<size_t>(d - q), '0');
    } else {
        const int couper = q - d;
        if (couper > static_cast<int>(s18.size())) {
            r = "0";
        } else {
            r = s18.substr(0, s18.size() - static_cast<size_t>(couper));
            const char suivant = s18[s18.size() - static_cast<size_t>(couper)];
            if (r.empty()) {
                r = "0";
            }
            if (suivant >= '5') {
                plus_un(r);
            }
        }
    }
    r.erase(0, std::min(r.find_first_not_of('0'), r.size() - 1));
    while (r.size() < static_cast<size_t>(d) + 1) {
        r.insert(r.begin(), '0');
    }
    if (d > 0) {
        r.insert(r.size() - static_cast<size_t>(d), ".");
    }
    const bool zero = r.find_first_not_of("0.") == std::string::npos;
    return v < 0 && !zero ? "-" + r : r;
}

TEST(Format, ConcordeAvecLaReferenceSurDesValeursTirees) {
    std::mt19937_64 alea(20261222);
    std::uniform_real_distribution<double> exposant(-9.0, 17.0);
    std::uniform_int_distribution<int> decimales(0, 7);
    std::uniform_int_distribution<int> bits(0, 63);
    for (int i = 0; i < 200000; ++i) {
        const int d = decimales(alea);
        long double v = std::pow(10.0L, static_cast<long double>(exposant(alea)));
        switch (i % 4) {
        case 0: // a stored real
            v = arrondi_reel48(v);
            break;
        case 1: // a decimal tie at d decimals, give or take a few units of the last bit
            v = (std::round(v * std::pow(10.0L, d)) + 0.5L) / std::pow(10.0L, d);
            v = std::nextafter(v, (bits(alea) & 1) ? 1e30L : 0.0L);
            break;
        case 2: // an integer and a half
            v = std::floor(v) + 0.5L;
            break;
        default:
            break;
        }
        if (bits(alea) & 1) {
            v = -v;
        }
        ASSERT_EQ(texte_fixe(v, d, 0), reference(v, d))
            << std::to_string(static_cast<double>(v)) << " d=" << d;
    }
}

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

void PrintTo(const Cas_sept& c, std::ostream* os) {
    *os << reel_lisible(c.x);
}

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
