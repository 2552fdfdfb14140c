// The motion on the WGS84 ellipsoid, and the poles and 180 degrees in both motion models.
#include "mouvement.h"
#include "sortie_factice.h"
#include "tick.h"
#include "validation.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct CasRhumb {
    const char* nom;
    long double lat, lon;
    int32_t Route, Route_10;
    long double distance_m;
    long double lat_attendue, lon_attendue;
    bool inverse; // a pole passed: the travel turned round
};

void PrintTo(const CasRhumb& c, std::ostream* os) {
    *os << c.nom;
}

class Rhumb : public ::testing::TestWithParam<CasRhumb> {};

} // namespace

// Expected positions from first principles with python3-geographiclib (a geodesic along the
// meridian gives the arc s x cos(azimuth); the longitude moves by tan(azimuth) times the change of
// isometric latitude, or s / (N cos(latitude)) due east or west; over a pole, along the meridian,
// down the other side 180 degrees away):
//   /usr/bin/python3 rhumb_ref.py, from Geodesic.WGS84 Inverse and Direct only.
TEST_P(Rhumb, FollowsTheRhumbLineOnTheEllipsoid) {
    const CasRhumb c = GetParam();
    Etat_simulation etat;
    etat.Lat_courante = c.lat;
    etat.Long_courante = c.lon;
    etat.Route = c.Route;
    etat.Route_10 = c.Route_10;
    avancer_position(etat, c.distance_m, Mouvement::ellipsoide);
    // 1e-9 degree: about 0.1 mm.
    EXPECT_NEAR(static_cast<long double>(etat.Lat_courante), c.lat_attendue, 1e-9L);
    EXPECT_NEAR(static_cast<long double>(etat.Long_courante), c.lon_attendue, 1e-9L);
    EXPECT_EQ(sens_inverse(etat), c.inverse);
    EXPECT_GE(static_cast<long double>(etat.Long_courante), -180.0L);
    EXPECT_LT(static_cast<long double>(etat.Long_courante), 180.0L);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, Rhumb,
    ::testing::Values(
        // 100 km/h for 10 minutes from the window's default position.
        CasRhumb{"nord_est_45N", 45.4701111111L, 2.095075L, 45, 0, 16666.666666666667L, 45.576147649430L,
                 2.245922473069L, false},
        CasRhumb{"est_80N", 80, 10, 90, 0, 10000, 80, 10.515637067174L, false},
        // "200.50" is 200.5 degrees; the flat model would turn 205 degrees.
        CasRhumb{"sud_sud_ouest_sydney", -33.8568L, 151.2153L, 200, 50, 5000, -33.899022802293L,
                 151.196373296928L, false},
        CasRhumb{"nord_equateur", 0, 0, 0, 0, 1000, 0.009043694770L, 0, false},
        CasRhumb{"est_par_180", 10, 179.99L, 90, 0, 2000, 10, -179.991758376501L, false},
        CasRhumb{"ouest_par_180", -10, -179.995L, 270, 0, 1500, -10, 179.991318782376L, false},
        CasRhumb{"nord_par_le_pole", 89.999L, 2.095075L, 0, 0, 500, 89.996523482985L, -177.904925L, true},
        CasRhumb{"nord_nord_est_par_le_pole", 89.999L, 2.095075L, 10, 0, 500, 89.996591491337L, -177.904925L,
                 true},
        CasRhumb{"sud_par_le_pole", -89.9995L, -120, 180, 0, 200, -89.998709393194L, 60, true},
        CasRhumb{"nord_ouest_60N", 60, -30, 315, 0, 27777.777777777777L, 60.176296454190L, -30.352944882061L,
                 false}),
    [](const ::testing::TestParamInfo<CasRhumb>& i) { return std::string(i.param.nom); });

namespace {

struct CasPlat {
    const char* nom;
    long double lat, lon;
    int32_t Route;
    long double distance_m;
    long double lat_attendue, lon_attendue;
    bool inverse;
};

void PrintTo(const CasPlat& c, std::ostream* os) {
    *os << c.nom;
}

class Plat : public ::testing::TestWithParam<CasPlat> {};

// One minute of arc per nautical mile.
constexpr long double minutes(long double metres) {
    return metres / 1852 / 60;
}

} // namespace

TEST_P(Plat, StaysOnTheGlobe) {
    const CasPlat c = GetParam();
    Etat_simulation etat;
    etat.Lat_courante = c.lat;
    etat.Long_courante = c.lon;
    etat.Route = c.Route;
    avancer_position(etat, c.distance_m);
    EXPECT_NEAR(static_cast<long double>(etat.Lat_courante), c.lat_attendue, 1e-9L);
    EXPECT_NEAR(static_cast<long double>(etat.Long_courante), c.lon_attendue, 1e-9L);
    EXPECT_EQ(sens_inverse(etat), c.inverse);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, Plat,
    ::testing::Values(
        // --lat=89:59:00.00N --heading=0 sent 9002.5961,N before.
        CasPlat{"nord_par_le_pole", 89 + 59 / 60.0L, 2, 0, 5000, 180 - (89 + 59 / 60.0L + minutes(5000)),
                -178, true},
        CasPlat{"sud_par_le_pole", -89.99L, 100, 180, 3000, -180 - (-89.99L - minutes(3000)), -80, true},
        // --lon=179:59:30.00E --heading=90 sent 18003.0961,E before.
        CasPlat{"est_par_180", 45, 179 + 59.5L / 60, 90, 6000, 45, 179 + 59.5L / 60 + minutes(6000) - 360,
                false},
        CasPlat{"ouest_par_180", -45, -179.999L, 270, 1000, -45, -179.999L - minutes(1000) + 360, false},
        // Far over the pole and the equator beyond: 200 degrees of latitude unfolded.
        CasPlat{"deux_poles", 0, 10, 0, 200 * 60 * 1852.0L, -20, -170, true},
        CasPlat{"tour_complet", 10, 10, 0, 360 * 60 * 1852.0L, 10, 10, false}),
    [](const ::testing::TestParamInfo<CasPlat>& i) { return std::string(i.param.nom); });

// After a pole the travel goes on southward, and the sentences carry the course turned round;
// a new validation restores the heading as typed.
TEST(Pole, TheCourseTurnsRoundUntilTheNextValidation) {
    for (const Mouvement m : {Mouvement::plat, Mouvement::ellipsoide}) {
        Etat_simulation etat;
        Parametres_init init;
        init.Lat_degres = 89;
        init.Lat_minutes = 59;
        init.Lat_secondes = 59;
        Parametres_vivants vivants;
        vivants.V_Horizontale = 360; // 100 m/s
        vivants.Route = 10;
        Horloge_fixe h;
        h.texte = "10:00:00";
        Valider_position(etat, init, vivants, h.horloge());
        Options_sortie options;
        options.mouvement = m;
        Sortie_factice sortie;
        std::string trame;
        const Horloge_precise horloge = [&h] { return Instant_horloge{h.texte, 0}; };
        h.texte = "10:00:01";
        reponse_au_QLN(etat, trame, horloge, sortie, options);
        EXPECT_TRUE(sens_inverse(etat));
        EXPECT_LT(static_cast<long double>(etat.Lat_courante), 90.0L);
        EXPECT_EQ(sortie.emises[1], "$GPVTG,190.0,T,190.0,M,194.38,N,360.0,K,A*CS");
        const long double apres = etat.Lat_courante;
        h.texte = "10:00:02";
        reponse_au_QLN(etat, trame, horloge, sortie, options);
        EXPECT_LT(static_cast<long double>(etat.Lat_courante), apres);
        Valider_position(etat, init, vivants, h.horloge());
        EXPECT_FALSE(sens_inverse(etat));
    }
}
