#include "erreurs.h"
#include "impression_cas.h"
#include "instantane_etat.h"
#include "sortie_factice.h"
#include "validation.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct Cas_position {
    const char* nom;
    Parametres_init init;
    const char *lat_dec, *long_dec, *lat_label, *long_label;
};

void PrintTo(const Cas_position& c, std::ostream* os) {
    *os << c.nom;
}

Parametres_init position(const char* ns, int ld, int lm, int ls, int lc, const char* ew, int gd, int gm,
                         int gs, int gc) {
    Parametres_init p;
    p.texte_latitude_signe = ns;
    p.Lat_degres = ld;
    p.Lat_minutes = lm;
    p.Lat_secondes = ls;
    p.Lat_S100 = lc;
    p.texte_longitude_signe = ew;
    p.Long_degres = gd;
    p.Long_minutes = gm;
    p.Long_secondes = gs;
    p.Long_S100 = gc;
    return p;
}

class Position_initiale : public testing::TestWithParam<Cas_position> {};

TEST_P(Position_initiale, LabelsEtPositionCourante) {
    const auto& c = GetParam();
    Etat_simulation etat;
    Horloge_fixe h;
    const Textes_validation t = Valider_position(etat, c.init, Parametres_vivants{}, h.horloge());
    EXPECT_EQ(t.Label_Lat_dec, c.lat_dec);
    EXPECT_EQ(t.Label_Long_dec, c.long_dec);
    EXPECT_EQ(t.Label_Lat_courante, c.lat_label);
    EXPECT_EQ(t.Label_Long_courante, c.long_label);
    EXPECT_EQ(static_cast<long double>(etat.Lat_courante), static_cast<long double>(etat.Lat_init));
    EXPECT_EQ(static_cast<long double>(etat.Long_courante), static_cast<long double>(etat.Long_init));
    if (etat.Lat_init == 0.0L) {
        EXPECT_FALSE(std::signbit(static_cast<long double>(etat.Lat_init))) << "negated zero stored";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Validation, Position_initiale,
    testing::Values(
        Cas_position{"defauts", Parametres_init{}, "45.4701111", "2.0950750", "Lat:   45\xB0N 28' 12.40\"",
                     "Long:  2\xB0"
                     "E 5' 42.27\""},
        Cas_position{"ouest_et_sud", position("S", 45, 28, 12, 40, "W", 2, 5, 42, 27), "-45.4701111",
                     "-2.0950750", "Lat:   45\xB0S 28' 12.40\"", "Long:  2\xB0W 5' 42.27\""},
        Cas_position{"zero_au_sud", position("S", 0, 0, 0, 0, "W", 0, 0, 0, 0), "0.0000000", "0.0000000",
                     "Lat:   0\xB0S 0' 0.00\"", "Long:  0\xB0W 0' 0.00\""},
        Cas_position{"plus_grandes_entrees", position("N", 89, 59, 59, 99, "E", 179, 59, 59, 99),
                     "89.9999972", "179.9999972", "Lat:   89\xB0N 59' 59.99\"",
                     "Long:  179\xB0"
                     "E 59' 59.99\""},
        Cas_position{"centiemes_5", position("N", 1, 2, 3, 5, "E", 1, 2, 3, 10), "1.0341806", "1.0341944",
                     "Lat:   1\xB0N 2' 3.05\"",
                     "Long:  1\xB0"
                     "E 2' 3.10\""},
        Cas_position{"n_minuscule_et_vide", position("n", 45, 28, 12, 40, "", 2, 5, 42, 27), "-45.4701111",
                     "-2.0950750", "Lat:   45\xB0n 28' 12.40\"", "Long:  2\xB0 5' 42.27\""},
        // Only the first character counts.
        Cas_position{"texte_long", position("North", 10, 0, 0, 0, "East", 20, 0, 0, 0), "10.0000000",
                     "20.0000000", "Lat:   10\xB0N 0' 0.00\"",
                     "Long:  20\xB0"
                     "E 0' 0.00\""}),
    [](const testing::TestParamInfo<Cas_position>& i) { return i.param.nom; });

TEST(Validation, HeureAltitudeEtDate) {
    Etat_simulation etat;
    Horloge_fixe h;
    h.texte = "14:03:27";
    Parametres_init init;
    init.Altitude_init = 150;
    Parametres_vivants vivants;
    vivants.Day = 5;
    const Textes_validation t = Valider_position(etat, init, vivants, h.horloge());
    EXPECT_EQ(t.Label_Heure_a_init, "14:03:27 (50607s)");
    EXPECT_EQ(t.Label_Heure_Courante, "14:03:27 (50607s)");
    EXPECT_EQ(etat.Heure_init_txt, "14:03:27");
    EXPECT_EQ(etat.Heure_init_s, 50607);
    EXPECT_EQ(etat.Heure_courante_s, 50607);
    EXPECT_EQ(t.Label_Altitude_Courante, "150");
    EXPECT_EQ(static_cast<long double>(etat.Altitude_courante), 150.0L);
    EXPECT_EQ(t.date.Label_day, "DAY:05");
    EXPECT_EQ(t.date.Label_month, "Month:09");
    EXPECT_EQ(t.date.Label_year, "Year:04");
    EXPECT_EQ(etat.mode_indicator, "A");

    init.Altitude_init = 0;
    EXPECT_EQ(Valider_position(etat, init, vivants, h.horloge()).Label_Altitude_Courante, "0");
}

TEST(Validation, GardeCompteurDistanceEtTextesDuTick) {
    Etat_simulation etat;
    etat.nb_trames_emises = 12;
    etat.Distance = 345.5L;
    etat.Heure_precedente_s = 100;
    etat.Delta_t = 2;
    etat.Heure_courante_txt = "00:01:42";
    etat.sequence = 3;
    Horloge_fixe h;
    Valider_position(etat, Parametres_init{}, Parametres_vivants{}, h.horloge());
    EXPECT_EQ(etat.nb_trames_emises, 12);
    EXPECT_EQ(static_cast<long double>(etat.Distance), 345.5L);
    EXPECT_EQ(etat.Heure_precedente_s, 100);
    EXPECT_EQ(etat.Delta_t, 2);
    EXPECT_EQ(etat.Heure_courante_txt, "00:01:42");
    EXPECT_EQ(etat.sequence, 3);
}

TEST(Validation, HeureIllisibleSeulsLesTextesDHeureSontEcrits) {
    Etat_simulation etat;
    Horloge_fixe h;
    Valider_position(etat, Parametres_init{}, Parametres_vivants{}, h.horloge());
    etat.nb_trames_emises = 3;

    Etat_simulation attendu = etat;
    attendu.Heure_init_txt = "9:05:07 AM";
    attendu.Heure_hh = "9:";
    attendu.Heure_mn = "5:";
    attendu.Heure_ss = "7 ";

    h.texte = "9:05:07 AM";
    Parametres_init autre = position("S", 10, 0, 0, 0, "W", 20, 0, 0, 0);
    autre.Altitude_init = 500;
    Parametres_vivants vivants;
    vivants.V_Horizontale = 50;
    EXPECT_THROW(Valider_position(etat, autre, vivants, h.horloge()), Erreur_conversion);
    EXPECT_EQ(instantane(etat), instantane(attendu));
}

} // namespace
