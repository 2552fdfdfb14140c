#include "erreurs.h"
#include "instantane_etat.h"
#include "sortie_factice.h"
#include "tick.h"
#include "validation.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

std::string heure(int secondes_du_jour) {
    char t[16];
    std::snprintf(t, sizeof t, "%02d:%02d:%02d", secondes_du_jour / 3600, secondes_du_jour / 60 % 60,
                  secondes_du_jour % 60);
    return t;
}

class Tick : public testing::Test {
protected:
    void valider(int secondes_du_jour, const Parametres_init& init = {}) {
        h.texte = heure(secondes_du_jour);
        maintenant = secondes_du_jour;
        Valider_position(etat, init, vivants, h.horloge());
    }
    // One tick `pas` seconds after the previous capture.
    void tick(int pas = 1) {
        maintenant = (maintenant + pas) % 86400;
        h.texte = heure(maintenant);
        const Horloge horloge = h.horloge();
        const Horloge_precise precise = [&horloge] { return Instant_horloge{horloge(), 0}; };
        reponse_au_QLN(etat, trame_courante, precise, sortie, avec_cases({}, sortie.cochees));
    }
    std::string label(Affichage a) { return sortie.labels[a]; }
    long double lat() const { return etat.Lat_courante; }
    long double lon() const { return etat.Long_courante; }

    Etat_simulation etat;
    Parametres_vivants vivants;
    Horloge_fixe h;
    Sortie_factice sortie;
    std::string trame_courante;
    int maintenant = 0;
};

TEST_F(Tick, PremierTickApresDemarrageExempleUn) {
    valider(50709);
    tick(0);
    EXPECT_EQ(sortie.emises, (std::vector<std::string>{
                                 "$GPGGA,140509.00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,*CS",
                                 "$GPVTG,0.0,T,0.0,M,0.00,N,0.0,K,A*CS",
                                 "$GPRMC,140509.00,A,4528.2066,N,00205.7045,E,0.00,0.0,150904,-1.6,E,A*CS"}));
    EXPECT_EQ(trame_courante, sortie.emises.back());
    EXPECT_EQ(label(Affichage::nb_trames_emises), "1");
    EXPECT_EQ(label(Affichage::Heure_Courante), "14:05:09 (50709s)");
    EXPECT_EQ(label(Affichage::Altitude_Courante), "  0.0");
    EXPECT_EQ(label(Affichage::alt_pieds), "    0.0");
    EXPECT_EQ(label(Affichage::distance), "       0");
    EXPECT_EQ(label(Affichage::Lat_c_T), "+45.4701111");
    EXPECT_EQ(label(Affichage::Long_c_T), "+002.0950750");
    EXPECT_EQ(label(Affichage::Lat_courante), "Lat:   45\xB0N 28' 12.40\"");
    EXPECT_EQ(label(Affichage::Long_courante), "Long:   002\xB0"
                                               "E 05' 42.27\"");
    EXPECT_EQ(sortie.ordre,
              (std::vector<Affichage>{Affichage::nb_trames_emises, Affichage::Heure_Courante,
                                      Affichage::Altitude_Courante, Affichage::alt_pieds, Affichage::distance,
                                      Affichage::Lat_c_T, Affichage::Lat_courante, Affichage::Long_c_T,
                                      Affichage::Long_courante}));
    EXPECT_EQ(sortie.evenements,
              (std::vector<std::string>{"limite", "emise $GPGGA", "emise $GPVTG", "emise $GPRMC"}));
}

TEST_F(Tick, CentKmhAuNordPendantUneHeure) {
    vivants.V_Horizontale = 100;
    valider(36000);
    const long double lat0 = lat(), lon0 = lon();
    tick();
    EXPECT_NEAR(static_cast<long double>(etat.Distance), 27.78L, 0.005L);
    EXPECT_NEAR(lat() - lat0, 0.00025L, 0.000001L);
    for (int i = 1; i < 3600; ++i) {
        tick();
    }
    EXPECT_EQ(etat.nb_trames_emises, 3600);
    EXPECT_EQ(label(Affichage::distance), "  100000");
    // About 54 nautical miles; the 40-bit sums drift in the last decimals.
    EXPECT_NEAR(lat() - lat0, 100000.0L / 1852 / 60, 1e-6L);
    EXPECT_EQ(label(Affichage::Lat_c_T).substr(0, 9), "+46.37003");
    EXPECT_EQ(lon(), lon0);
}

TEST_F(Tick, CapQuatreVingtDixNeBougeQueLaLongitude) {
    vivants.V_Horizontale = 100;
    vivants.Route = 90;
    valider(36000);
    const long double lat0 = lat(), lon0 = lon();
    tick();
    const long double pas_45 = lon() - lon0;
    EXPECT_EQ(lat(), lat0);
    EXPECT_NEAR(pas_45, 0.00025L, 0.000001L);

    Parametres_init equateur;
    equateur.Lat_degres = 0;
    equateur.Lat_minutes = 0;
    equateur.Lat_secondes = 0;
    equateur.Lat_S100 = 0;
    valider(36100, equateur);
    const long double lon1 = lon();
    tick();
    EXPECT_NEAR(lon() - lon1, pas_45, 1e-11L) << "no cosine of the latitude";
}

TEST_F(Tick, RouteDixEtRouteDixCinquanteFontQuinzeDegres) {
    vivants.V_Horizontale = 360;
    vivants.Route = 10;
    vivants.Route_10 = 50;
    valider(36000);
    const long double lat0 = lat(), lon0 = lon();
    tick(10);
    const long double pi = 3.14159265358979323846264338327950288L;
    EXPECT_NEAR(std::atan2(lon() - lon0, lat() - lat0) * 180 / pi, 15.0L, 1e-6L);
}

TEST_F(Tick, NeufKmhFontDeuxMetresEtDemiArrondisATrois) {
    vivants.V_Horizontale = 9;
    valider(36000);
    tick();
    EXPECT_EQ(static_cast<long double>(etat.Distance), 2.5L);
    EXPECT_EQ(label(Affichage::distance), "       3");
}

TEST_F(Tick, DescenteSansPlancher) {
    vivants.V_Verticale = -10;
    valider(36000);
    for (int i = 0; i < 10; ++i) {
        tick();
    }
    EXPECT_EQ(label(Affichage::Altitude_Courante), "-100.0");
    EXPECT_EQ(label(Affichage::alt_pieds), " -330.0");
    EXPECT_NE(sortie.emises[sortie.emises.size() - 3].find(",-100.0,M,12.3,M,,*CS"), std::string::npos);
}

TEST_F(Tick, DeuxTicksDansLaMemeSeconde) {
    vivants.V_Horizontale = 100;
    vivants.V_Verticale = 5;
    valider(36000);
    tick();
    const std::string avant = instantane(etat);
    tick(0);
    EXPECT_EQ(etat.Delta_t, 0);
    EXPECT_EQ(etat.nb_trames_emises, 2);
    Etat_simulation attendu = etat;
    attendu.nb_trames_emises = 1;
    attendu.Heure_precedente_s = 36000;
    attendu.Delta_t = 1;
    EXPECT_EQ(instantane(attendu), avant);
    EXPECT_EQ(sortie.emises.size(), 6u);
}

TEST_F(Tick, SecondeValidationGardeCompteurEtDistance) {
    vivants.V_Horizontale = 36; // 10 m/s
    valider(36000);
    tick(10);
    tick(10);
    EXPECT_EQ(label(Affichage::distance), "     200");
    const long double lat_init = etat.Lat_init;
    valider(36025);
    EXPECT_EQ(lat(), lat_init);
    tick(1);
    EXPECT_EQ(etat.Delta_t, 1) << "measured from the new validation";
    EXPECT_EQ(label(Affichage::nb_trames_emises), "3");
    EXPECT_EQ(label(Affichage::distance), "     210");
}

TEST_F(Tick, MinuitEstUnPasDUneSeconde) {
    vivants.V_Horizontale = 36;
    valider(86399);
    tick(1);
    EXPECT_EQ(etat.Heure_courante_txt, "00:00:00");
    EXPECT_EQ(etat.Heure_courante_s, 0);
    EXPECT_EQ(etat.Delta_t, 1);
    EXPECT_EQ(label(Affichage::distance), "      10");
    tick(1);
    EXPECT_EQ(etat.Delta_t, 1);
}

TEST_F(Tick, VersLeNordAuDelaDuPole) {
    vivants.V_Horizontale = 999;
    Parametres_init pole;
    pole.Lat_degres = 89;
    pole.Lat_minutes = 59;
    pole.Lat_secondes = 59;
    pole.Lat_S100 = 99;
    valider(36000, pole);
    tick(10);
    // 90.0249702 unfolded: back down at 180 - 90.0249702, on the meridian 180 degrees away
    // (2.0950750 E + 180 = 177.9049250 W), travelling south.
    EXPECT_LE(lat(), 90.0L);
    EXPECT_EQ(label(Affichage::Lat_c_T), "+89.9750298");
    EXPECT_EQ(label(Affichage::Long_c_T), "-177.9049250");
    EXPECT_EQ(sortie.emises[0].substr(0, 43), "$GPGGA,100010.00,8958.5017,N,17754.2955,W,1");
    EXPECT_EQ(sortie.emises[1].substr(0, 18), "$GPVTG,180.0,T,180");
    const long double apres_le_pole = lat();
    tick(20);
    EXPECT_LT(lat(), apres_le_pole);
}

TEST_F(Tick, HeureIllisibleArreteLeTickAuPasDeTemps) {
    vivants.V_Horizontale = 100;
    valider(36000);
    tick(1);
    sortie = Sortie_factice{};
    const std::string trame_avant = trame_courante;

    Etat_simulation attendu = etat;
    attendu.nb_trames_emises = 2;
    attendu.Heure_courante_txt = "1:00:02";
    attendu.Heure_hh = "1:";
    attendu.Heure_mn = "0:";
    attendu.Heure_ss = "2";
    attendu.Heure_precedente_s = 36001;
    h.texte = "1:00:02";
    try {
        reponse_au_QLN(etat, trame_courante, h.horloge(), sortie);
        FAIL() << "no conversion error";
    } catch (const Erreur_conversion& e) {
        EXPECT_STREQ(e.what(), "'1:' n'est pas une valeur enti\xE8re correcte");
    }
    EXPECT_EQ(instantane(etat), instantane(attendu));
    EXPECT_EQ(sortie.ordre, std::vector<Affichage>{Affichage::nb_trames_emises});
    EXPECT_EQ(label(Affichage::nb_trames_emises), "2");
    EXPECT_TRUE(sortie.evenements.empty());
    EXPECT_EQ(trame_courante, trame_avant);

    // The next good capture measures from the last good one.
    maintenant = 36001;
    tick(2);
    EXPECT_EQ(etat.Delta_t, 2);
}

TEST_F(Tick, CasesCocheesEtEchecDEmission) {
    valider(50709);
    sortie.cochees[0] = sortie.cochees[2] = false;
    tick(0);
    EXPECT_EQ(sortie.emises, std::vector<std::string>{"$GPVTG,0.0,T,0.0,M,0.00,N,0.0,K,A*CS"});

    sortie = Sortie_factice{};
    sortie.cochees[0] = sortie.cochees[1] = sortie.cochees[2] = false;
    tick(0);
    EXPECT_TRUE(sortie.emises.empty());
    EXPECT_EQ(sortie.limites, 1);
    EXPECT_EQ(trame_courante, "$GPVTG,0.0,T,0.0,M,0.00,N,0.0,K,A*CS") << "kept from the earlier tick";

    // A failed hand-over ends the tick: the later sentences are not composed.
    sortie = Sortie_factice{};
    sortie.echec_a_l_emission = 1;
    EXPECT_THROW(tick(0), std::runtime_error);
    EXPECT_EQ(sortie.emises.size(), 1u);
    EXPECT_EQ(trame_courante.substr(0, 7), "$GPGGA,");
    EXPECT_EQ(sortie.evenements, (std::vector<std::string>{"limite", "emise $GPGGA"}));
    sortie = Sortie_factice{};
    tick(0);
    ASSERT_EQ(sortie.emises.size(), 3u);
    EXPECT_EQ(sortie.emises[0].substr(0, 7), "$GPGGA,")
        << "the next tick starts again with its first sentence";
}

} // namespace
