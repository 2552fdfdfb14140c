// Following a route along its geodesics: positions and courses against values worked out with
// GeographicLib's Python package (Geodesic.WGS84.InverseLine(...).Position(s), azi2), by hand for
// which leg and how far along it each case ends.
#include "mouvement.h"
#include "suivi_itineraire.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

Point_itineraire point(double lat, double lon) {
    return {lat, lon, std::nullopt, std::nullopt};
}

struct Cas_suivi {
    std::string nom;
    std::vector<Point_itineraire> points;
    Reglage_suivi reglage;
    std::vector<int32_t> pas_s; // steps at 360 km/h: 100 m a second
    double lat, lon;
    int32_t route, route_10; // the course as the sentences carry it
    int32_t v_fond;
    bool fini;
};

const Point_itineraire C1 = point(45.0, 2.0), C2 = point(45.1, 2.0), C3 = point(45.1, 2.2);
constexpr double l1 = 11113.275453250631; // C1 -> C2
constexpr double l2 = 15741.908539490589; // C2 -> C3

std::vector<Cas_suivi> cas_suivi() {
    const Reglage_suivi vitesse;
    Reglage_suivi boucle, retour, arret_decale, retour_decale;
    boucle.fin = Fin_itineraire::boucle;
    retour.fin = Fin_itineraire::retour;
    arret_decale.decalage_m = l1 - 300; // then 1300 m across the corner at C2
    retour_decale = retour;
    retour_decale.decalage_m = l1 + l2 - 100;
    Reglage_suivi boucle_decale = boucle;
    boucle_decale.decalage_m = l1 + l2 - 100;
    Reglage_suivi decale_5km;
    decale_5km.decalage_m = 5000;
    return {
        {"ocean leg, 900 km",
         {point(49.0, 2.55), point(40.64, -73.78)},
         vitesse,
         {9000},
         51.37603857444972,
         -9.514408668358527,
         282,
         40,
         360,
         false},
        {"180 degrees crossed",
         {point(-16.5, 179.5), point(-17.0, -179.2)},
         vitesse,
         {500, 500},
         -16.83592009012651,
         -179.6297249529183,
         111,
         70,
         360,
         false},
        {"near the pole",
         {point(85.0, 0.0), point(85.0, 170.0)},
         vitesse,
         {5000},
         89.33280537597409,
         35.90204178705234,
         40,
         90,
         360,
         false},
        {"carried over the corner",
         {C1, C2, C3},
         arret_decale,
         {13},
         45.10001041764677,
         2.012704929196025,
         89,
         90,
         360,
         false},
        {"equal points merged",
         {C1, C1, C2, C2, C3},
         arret_decale,
         {13},
         45.10001041764677,
         2.012704929196025,
         89,
         90,
         360,
         false},
        {"offset", {C1, C2, C3}, decale_5km, {}, 45.04499145372546, 2.0, 0, 0, 360, false},
        {"one point stays", {C2}, vitesse, {60, 60}, 45.1, 2.0, 123, 0, 0, false},
        {"stop at the end, course kept", {C1, C2, C3}, vitesse, {100, 200, 3000}, 45.1, 2.2, 90, 10, 0, true},
        {"loop: the closing leg",
         {C1, C2, C3},
         boucle_decale,
         {6},
         45.09741118199943,
         2.1948046547059477,
         234,
         90,
         360,
         false},
        {"reverse: back along the last leg",
         {C1, C2, C3},
         retour_decale,
         {8},
         45.10000744075293,
         2.19110655004357,
         270,
         10,
         360,
         false},
    };
}

struct Suivi_en_cours {
    Etat_simulation etat;
    Suivi_itineraire* suivi = nullptr;

    Suivi_en_cours(const std::vector<Point_itineraire>& points, const Reglage_suivi& reglage,
                   int32_t vitesse_kmh = 360) {
        auto s = std::make_unique<Suivi_itineraire>(
            std::make_shared<const Itineraire>(points, reglage.allure == Allure_itineraire::temps), reglage);
        suivi = s.get();
        etat.source_mouvement.remplacer(std::move(s));
        etat.V_Horizontale = vitesse_kmh;
        etat.Route = 123; // the heading asked: replaced by the course
        demarrer_mouvement(etat);
    }
    void pas(int32_t secondes) {
        etat.Delta_t = secondes;
        avancer_mouvement(etat, Mouvement::ellipsoide);
    }
    double lat() const { return static_cast<double>(static_cast<long double>(etat.Lat_courante)); }
    double lon() const { return static_cast<double>(static_cast<long double>(etat.Long_courante)); }
};

} // namespace

TEST(SuiviItineraire, PositionsAndCoursesOnTheGeodesics) {
    for (const Cas_suivi& c : cas_suivi()) {
        SCOPED_TRACE(c.nom);
        Suivi_en_cours s(c.points, c.reglage);
        for (const int32_t p : c.pas_s)
            s.pas(p);
        EXPECT_NEAR(s.lat(), c.lat, 1e-8);
        EXPECT_NEAR(s.lon(), c.lon, 1e-8);
        EXPECT_EQ(s.etat.Route_fond, c.route);
        EXPECT_EQ(s.etat.Route_10_fond, c.route_10);
        EXPECT_EQ(s.etat.V_fond, c.v_fond);
        EXPECT_EQ(s.suivi->fini(), c.fini);
    }
}

TEST(SuiviItineraire, DistanceCarriesOverAndStopsAtTheEnd) {
    // Many small steps cover the same ground as one long one: nothing is lost at the vertices.
    Suivi_en_cours petits({C1, C2, C3}, {});
    for (int i = 0; i < 200; ++i)
        petits.pas(1);
    Suivi_en_cours long_pas({C1, C2, C3}, {});
    long_pas.pas(200);
    EXPECT_NEAR(petits.lat(), long_pas.lat(), 1e-9);
    EXPECT_NEAR(petits.lon(), long_pas.lon(), 1e-9);
    EXPECT_NEAR(petits.suivi->fait_m(), 20000, 1e-6);

    // Past the end the distance travelled counts only the road there was.
    long_pas.pas(1000);
    EXPECT_NEAR(static_cast<double>(static_cast<long double>(long_pas.etat.Distance)), l1 + l2, 1e-6);
    EXPECT_NEAR(long_pas.suivi->fait_m(), l1 + l2, 1e-6);
}

TEST(SuiviItineraire, AltitudeAlongTheLegWhenThePointsHaveOne) {
    Point_itineraire a = C1, b = C2;
    a.alt = 100;
    b.alt = 200;
    Suivi_en_cours s({a, b}, {});
    EXPECT_NEAR(static_cast<double>(static_cast<long double>(s.etat.Altitude_courante)), 100, 1e-9);
    s.pas(30); // 3000 m along a leg of l1
    EXPECT_NEAR(s.lat(), 45.02699491494997, 1e-8);
    EXPECT_NEAR(static_cast<double>(static_cast<long double>(s.etat.Altitude_courante)),
                100 + 100 * 3000 / l1, 1e-6);
    EXPECT_EQ(s.etat.V_montee, 1); // 27 m over 30 s

    // Without elevations the altitude follows the vertical speed asked, as the dead reckoning does.
    Suivi_en_cours plat({C1, C2}, {});
    plat.etat.V_Verticale = -3;
    plat.pas(10);
    EXPECT_EQ(static_cast<long double>(plat.etat.Altitude_courante), -30.0L);
    EXPECT_EQ(plat.etat.V_montee, -3);
}

TEST(SuiviItineraire, OwnTimesAtTheSpeedUp) {
    std::vector<Point_itineraire> piste = {C1, C2, C3};
    piste[0].temps = 1000;
    piste[1].temps = 1600;
    piste[2].temps = 1900;
    Reglage_suivi temps;
    temps.allure = Allure_itineraire::temps;
    temps.acceleration = 2;
    Suivi_en_cours s(piste, temps, 0); // the speed asked plays no part
    s.pas(150);                        // 300 s of the track: half the first leg
    EXPECT_NEAR(s.lat(), 45.05000021980971, 1e-8);
    EXPECT_NEAR(s.lon(), 2.0, 1e-8);
    EXPECT_EQ(s.etat.V_fond, 133); // the leg's own speed, twice as fast
    s.pas(200);                    // 700 s: a third of the second leg
    EXPECT_NEAR(s.lat(), 45.1000389151146, 1e-8);
    EXPECT_NEAR(s.lon(), 2.066666651571296, 1e-8);
    EXPECT_EQ(s.etat.Route_fond, 90);
    EXPECT_EQ(s.etat.V_fond, 378);
    s.pas(500);
    EXPECT_TRUE(s.suivi->fini());
    EXPECT_EQ(s.etat.V_fond, 0);
    EXPECT_NEAR(s.lon(), 2.2, 1e-8);
}

// Points without times (a CSV) followed at their own pace, whatever the end: held at the first
// point, never a read beyond the route.
TEST(SuiviItineraire, OwnTimesWithoutTimesHoldsAtTheStart) {
    for (const Fin_itineraire fin : {Fin_itineraire::arret, Fin_itineraire::boucle, Fin_itineraire::retour}) {
        Reglage_suivi temps;
        temps.allure = Allure_itineraire::temps;
        temps.fin = fin;
        Suivi_en_cours s({C1, C2, C3}, temps);
        s.pas(59);
        s.pas(59);
        EXPECT_NEAR(s.lat(), C1.lat, 1e-9);
        EXPECT_NEAR(s.lon(), C1.lon, 1e-9);
    }
}
