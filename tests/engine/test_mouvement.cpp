#include "mouvement.h"
#include "sortie_factice.h"
#include "tick.h"
#include "validation.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct CasPas {
    const char* nom;
    int32_t precedente, courante, Delta_t;
};

void PrintTo(const CasPas& c, std::ostream* os) {
    *os << c.nom;
}

class PasDeTemps : public ::testing::TestWithParam<CasPas> {};

} // namespace

TEST_P(PasDeTemps, OnlyAStepAcrossMidnightGetsADayAdded) {
    const CasPas c = GetParam();
    EXPECT_EQ(pas_de_temps(c.precedente, c.courante), c.Delta_t);
}

INSTANTIATE_TEST_SUITE_P(Cas, PasDeTemps,
                         ::testing::Values(CasPas{"minuit", 86399, 0, 1}, CasPas{"minuit_60s", 86370, 30, 60},
                                           CasPas{"plus_60s", 50709, 50769, 60},
                                           CasPas{"meme_seconde", 50709, 50709, 0},
                                           CasPas{"moins_1s", 50709, 50708, 0},
                                           CasPas{"moins_60s", 50709, 50649, 0},
                                           // End of summer time: 02:59:59 then 02:00:00.
                                           CasPas{"heure_d_ete", 10799, 7200, 0},
                                           CasPas{"moins_une_demi_journee", 50000, 50000 - 43200, 0},
                                           CasPas{"plus_d_une_demi_journee", 50000, 50000 - 43201, 43199}),
                         [](const ::testing::TestParamInfo<CasPas>& i) { return std::string(i.param.nom); });

TEST(HorlogeReculee, NoMotionForThatTickThenTheNextStepCountsFromTheNewCapture) {
    Etat_simulation etat;
    Parametres_vivants vivants;
    vivants.V_Horizontale = 100;
    vivants.V_Verticale = 2;
    Horloge_fixe h;
    h.texte = "14:05:09";
    Valider_position(etat, Parametres_init{}, vivants, h.horloge());
    const long double lat = etat.Lat_courante, lon = etat.Long_courante;
    Sortie_factice sortie;
    std::string trame;

    h.texte = "14:04:09"; // set back 60 s
    reponse_au_QLN(etat, trame, h.horloge(), sortie);
    EXPECT_EQ(etat.Delta_t, 0);
    EXPECT_EQ(etat.Heure_courante_s, 50649);
    EXPECT_EQ(static_cast<long double>(etat.Lat_courante), lat);
    EXPECT_EQ(static_cast<long double>(etat.Long_courante), lon);
    EXPECT_EQ(static_cast<long double>(etat.Altitude_courante), 0.0L);
    EXPECT_EQ(static_cast<long double>(etat.Distance), 0.0L);

    h.texte = "14:04:10";
    reponse_au_QLN(etat, trame, h.horloge(), sortie);
    EXPECT_EQ(etat.Delta_t, 1);
    EXPECT_EQ(static_cast<long double>(etat.Altitude_courante), 2.0L);
}
