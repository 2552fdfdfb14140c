#include "erreurs.h"
#include "format.h"
#include "impression_cas.h"
#include "mouvement.h"
#include "reel48.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

namespace {

long double p2(int e) {
    return std::ldexp(1.0L, e);
}

struct Cas_arrondi {
    const char* nom;
    long double entree;
    long double attendu;
};

void PrintTo(const Cas_arrondi& c, std::ostream* os) {
    *os << c.nom << " " << reel_lisible(c.entree);
}

class Arrondi : public testing::TestWithParam<Cas_arrondi> {};

TEST_P(Arrondi, GardeQuaranteBitsLesMoitiesVersLExterieur) {
    const auto& c = GetParam();
    const long double r = arrondi_reel48(c.entree);
    EXPECT_EQ(r, c.attendu) << c.nom;
    EXPECT_FALSE(std::signbit(r) && r == 0.0L) << c.nom << ": zero must be stored unsigned";
}

INSTANTIATE_TEST_SUITE_P(
    Reel48, Arrondi,
    testing::Values(Cas_arrondi{"exact", 45.5L, 45.5L},
                    Cas_arrondi{"moitie_vers_le_haut", 1 + p2(-40), 1 + p2(-39)},
                    Cas_arrondi{"moitie_negative", -(1 + p2(-40)), -(1 + p2(-39))},
                    Cas_arrondi{"moitie_au_dessus_d_un_pair", 1 + p2(-38) + p2(-40), 1 + p2(-38) + p2(-39)},
                    Cas_arrondi{"sous_la_moitie", 1 + p2(-40) - p2(-60), 1.0L},
                    Cas_arrondi{"zero_negatif", -0.0L, 0.0L}, Cas_arrondi{"plus_petit", p2(-128), p2(-128)},
                    Cas_arrondi{"sous_le_plus_petit", p2(-129), 0.0L},
                    Cas_arrondi{"sous_le_plus_petit_negatif", -p2(-129), 0.0L},
                    Cas_arrondi{"plus_grand", p2(127) - p2(87), p2(127) - p2(87)}),
    [](const testing::TestParamInfo<Cas_arrondi>& i) { return i.param.nom; });

TEST(Reel48, DebordementAuDelaDuPlusGrand) {
    EXPECT_THROW(arrondi_reel48(p2(127)), Erreur_debordement);
    // Half a unit below 2^127 rounds up to it.
    EXPECT_THROW(arrondi_reel48(p2(127) - p2(86)), Erreur_debordement);
    EXPECT_NO_THROW(arrondi_reel48(p2(127) - p2(86) - p2(70)));
    EXPECT_THROW(arrondi_reel48(-p2(127)), Erreur_debordement);
    EXPECT_THROW(static_cast<void>(Reel48{HUGE_VALL}), Erreur_debordement);
}

TEST(Reel48, StockeArrondi) {
    const Reel48 r = 1.0L / 3.0L;
    EXPECT_EQ(static_cast<long double>(r), arrondi_reel48(1.0L / 3.0L));
    EXPECT_NE(static_cast<long double>(r), 1.0L / 3.0L);
    const Reel48 z = -Reel48(0.0L);
    EXPECT_FALSE(std::signbit(static_cast<long double>(z)));
}

// Where the stored 40-bit significand and 64-bit double give different shown digits: the
// distance label after n one-second steps at v km/h, from the engine's own step, beside the
// same sums in double.
struct Cas_precision {
    int v_kmh, pas;
    const char* texte_reel48;
    const char* texte_double;
};

void PrintTo(const Cas_precision& c, std::ostream* os) {
    *os << c.v_kmh << " km/h, " << c.pas << " pas";
}

class Precision : public testing::TestWithParam<Cas_precision> {};

TEST_P(Precision, LesChiffresSuiventLeFormatQuaranteBits) {
    const auto& c = GetParam();
    Etat_simulation etat;
    etat.V_Horizontale = c.v_kmh;
    etat.Delta_t = 1;
    std::string label;
    double distance_double = 0.0;
    for (int i = 0; i < c.pas; ++i) {
        label = avancer_mouvement(etat).Label_distance;
        distance_double = distance_double + (static_cast<double>(c.v_kmh * 1000) * (1.0 / 3600)) * 1;
    }
    EXPECT_EQ(label, c.texte_reel48);
    EXPECT_EQ(texte_fixe(distance_double, 0, 8), c.texte_double);
}

INSTANTIATE_TEST_SUITE_P(Reel48, Precision,
                         testing::Values(Cas_precision{1, 9, "       3", "       2"},
                                         Cas_precision{3, 9, "       8", "       7"},
                                         Cas_precision{7, 9, "      17", "      18"},
                                         Cas_precision{11, 27, "      82", "      83"},
                                         Cas_precision{13, 45, "     162", "     163"}));

} // namespace
