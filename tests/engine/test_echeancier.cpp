#include "echeancier.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

TEST(Echeancier, PeriodesEtEcheancesCaleesSurLaSeconde) {
    for (const auto& [cadence, periode] : {std::tuple{1, 1000}, {2, 500}, {5, 200}, {10, 100}, {0, 1000}}) {
        EXPECT_EQ(periode_ms(cadence), periode) << cadence;
    }
    for (const auto& [maintenant, periode, echeance] : {std::tuple{int64_t{50709000}, 100, int64_t{50709100}},
                                                        {50709001, 100, 50709100},
                                                        {50709099, 100, 50709100},
                                                        {50709999, 200, 50710000},
                                                        {50709579, 1000, 50710000},
                                                        {50709500, 500, 50710000},
                                                        {86399950, 100, 86400000},
                                                        {-1, 100, 0},
                                                        {-150, 100, -100}}) {
        EXPECT_EQ(prochaine_echeance_ms(maintenant, periode), echeance) << maintenant << " / " << periode;
    }
}

TEST(Echeancier, RafaleEtDebitDeLaLigne) {
    // The three sentences of start-up with CR LF: 70 + 38 + 74 bytes.
    constexpr int64_t trois = 70 + 38 + 74;
    EXPECT_NEAR(duree_sur_la_ligne_ms(trois, 4800), 417.1, 0.1);
    EXPECT_NEAR(duree_sur_la_ligne_ms(trois, 9600), 208.5, 0.1);
    for (const auto& [octets, periode, baud, tient] : {std::tuple{trois, 1000, 4800, true},
                                                       {trois, 500, 4800, true},
                                                       {trois, 200, 4800, false},
                                                       {trois, 200, 9600, false},
                                                       {trois, 100, 9600, false},
                                                       {int64_t{80}, 200, 4800, true},
                                                       {int64_t{87}, 200, 4800, true},
                                                       {int64_t{88}, 200, 4800, false},
                                                       {int64_t{0}, 100, 4800, true}}) {
        EXPECT_EQ(tient_sur_la_ligne(octets, periode, baud), tient)
            << octets << " B / " << periode << " ms at " << baud;
    }
}

} // namespace
