#include "cadence.h"
#include "erreurs.h"
#include "sortie_marquee.h"
#include "tick.h"
#include "validation.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

TEST(Cadence, PasEnMillisecondes) {
    constexpr int32_t h = 3600 * 1000;
    for (const auto& [avant, apres, pas] :
         {std::tuple{1000, 1100, 100},
          {5000, 5000, 0},
          {0, 86399999, 86399999},
          // Midnight: 23:59:59.950 then 00:00:00.050.
          {86399950, 50, 100},
          // A clock set back by a second, by an hour (the end of summer time) moves nothing.
          {5000, 4000, 0},
          {3 * h, 2 * h, 0},
          {12 * h + 1, 1, 0}}) {
        EXPECT_EQ(pas_de_temps_ms(avant, apres), pas) << avant << " -> " << apres;
    }
    EXPECT_EQ(pas_de_temps_ms(12 * h + 2, 1), 12 * h - 1) << "just over half a day back crosses midnight";
    EXPECT_EQ(millisecondes_du_jour(50709, 250), 50709250);
    EXPECT_EQ(millisecondes_du_jour(50709, 1500), 50709999);
    EXPECT_EQ(millisecondes_du_jour(50709, -4), 50709000);
}

std::string heure(int32_t ms_du_jour) {
    char t[16];
    const int32_t s = ms_du_jour / 1000;
    std::snprintf(t, sizeof t, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    return t;
}

// Ticks from a clock read to the millisecond, moved by hand.
class Tick_cadence : public testing::Test {
protected:
    void valider(int32_t ms_du_jour) {
        maintenant = ms_du_jour;
        Valider_position(etat, Parametres_init{}, vivants, horloge());
    }
    void tick(int32_t pas_ms) {
        maintenant = (maintenant + pas_ms) % millisecondes_par_jour;
        reponse_au_QLN(etat, trame_courante, horloge(), sortie, options);
    }
    Horloge_precise horloge() {
        return [this] { return Instant_horloge{heure(maintenant), maintenant % 1000}; };
    }
    Options_sortie options;
    Parametres_vivants vivants;
    Etat_simulation etat;
    std::string trame_courante;
    Sortie_marquee sortie;
    int32_t maintenant = 0;
};

TEST_F(Tick_cadence, DixHertzCentiemesEtMouvementAuMilliseconde) {
    options.cadence = 10;
    options.trames.GLL = options.trames.ZDA = true;
    vivants.V_Horizontale = 100;
    vivants.V_Verticale = 5;
    valider(50709000);
    const long double lat0 = etat.Lat_courante;
    for (int i = 1; i <= 10; ++i) {
        tick(100);
        EXPECT_EQ(etat.Delta_t_ms, 100);
    }
    // The fix of 14:05:09.90 then that of 14:05:10.00, in every time field.
    const std::vector<std::string>& e = sortie.emises;
    ASSERT_EQ(e.size(), 50u);
    EXPECT_EQ(e[45].substr(0, 17), "$GPGGA,140510.00,");
    EXPECT_EQ(e[40].substr(0, 17), "$GPGGA,140509.90,");
    EXPECT_EQ(e[42].substr(0, 17), "$GPRMC,140509.90,");
    EXPECT_NE(e[43].find(",140509.90,A,A*CS"), std::string::npos) << e[43];
    EXPECT_EQ(e[44].substr(0, 17), "$GPZDA,140509.90,");
    // Ten steps of 100 ms make one of a second: 27.78 m, 5 m up.
    EXPECT_NEAR(static_cast<long double>(etat.Distance), 100000.0L / 3600, 1e-9L);
    EXPECT_NEAR(static_cast<long double>(etat.Altitude_courante), 5.0L, 1e-9L);
    EXPECT_NEAR(static_cast<long double>(etat.Lat_courante) - lat0, 100000.0L / 3600 / 1852 / 60, 1e-9L);
    EXPECT_EQ(e[45], "$GPGGA,140510.00,4528.2216,N,00205.7045,E,1,04,5.2,5.0,M,12.3,M,,*CS");
}

TEST_F(Tick_cadence, LePremierPasPartDeLaValidationAuMilliseconde) {
    options.cadence = 5;
    vivants.V_Horizontale = 36; // 10 m/s
    valider(50709750);
    tick(450);
    EXPECT_EQ(etat.Delta_t, 1) << "the whole seconds still counted as before";
    EXPECT_EQ(etat.Delta_t_ms, 450);
    EXPECT_NEAR(static_cast<long double>(etat.Distance), 4.5L, 1e-9L);
    EXPECT_EQ(sortie.emises[0].substr(0, 17), "$GPGGA,140510.20,");
}

TEST_F(Tick_cadence, UnTempsIllisibleNeTouchePasAuxMillisecondes) {
    options.cadence = 10;
    valider(50709000);
    tick(100);
    auto lire = [this] { return Instant_horloge{"14h05", 300}; };
    EXPECT_THROW(reponse_au_QLN(etat, trame_courante, lire, sortie, options), Erreur_conversion);
    EXPECT_EQ(etat.Heure_courante_ms, 50709100);
    EXPECT_EQ(etat.Delta_t_ms, 100);
    tick(100);
    EXPECT_EQ(etat.Delta_t_ms, 100) << "measured from the last good capture";
}

// Without a rate, the clock's milliseconds change nothing: same sentences, labels and state as
// the whole-second tick, over steps of every length and across midnight.
TEST(Cadence, SansCadenceLeTickAuxSecondesEntieres) {
    Parametres_vivants v;
    v.V_Horizontale = 123;
    v.V_Verticale = -3;
    v.Route = 77;
    v.Route_10 = 30;
    Etat_simulation a, b;
    std::string ta, tb;
    Sortie_factice sa;
    Sortie_marquee sb;
    int32_t maintenant = 86390400;
    Valider_position(a, Parametres_init{}, v, [&] { return heure(maintenant); });
    Valider_position(b, Parametres_init{}, v, [&] {
        return Instant_horloge{heure(maintenant), maintenant % 1000};
    });
    for (const int32_t pas : {0, 700, 300, 1999, 1, 4321, 2500, 999, 1001, 60000}) {
        maintenant = (maintenant + pas) % millisecondes_par_jour;
        reponse_au_QLN(
            a, ta, [&] { return heure(maintenant); }, sa);
        reponse_au_QLN(
            b, tb,
            [&] {
                return Instant_horloge{heure(maintenant), maintenant % 1000};
            },
            sb, Options_sortie{});
    }
    EXPECT_EQ(sb.emises, sa.emises);
    EXPECT_EQ(sb.fil, sa.emises);
    EXPECT_EQ(sb.labels, sa.labels);
    EXPECT_EQ(sb.evenements, sa.evenements);
    EXPECT_EQ(tb, ta);
    EXPECT_EQ(static_cast<long double>(b.Lat_courante), static_cast<long double>(a.Lat_courante));
    EXPECT_EQ(static_cast<long double>(b.Distance), static_cast<long double>(a.Distance));
    EXPECT_NE(sa.emises.back().find(",000102.00,"), std::string::npos) << sa.emises.back();
}

} // namespace

namespace {

TEST(Cadence, HorlogeDuSystemeAuMilliseconde) {
    for (const Instant_horloge& i : {instant_local_systeme(), instant_utc_systeme()}) {
        ASSERT_EQ(i.texte.size(), 8u) << i.texte;
        EXPECT_EQ(i.texte[2], ':');
        EXPECT_EQ(i.texte[5], ':');
        EXPECT_GE(i.millisecondes, 0);
        EXPECT_LE(i.millisecondes, 999);
        Etat_simulation e;
        EXPECT_NO_THROW(Decoupage_heure(e, i.texte));
    }
    EXPECT_EQ(horloge_precise([] { return std::string("14:05:09"); })().millisecondes, 0);
}

} // namespace
