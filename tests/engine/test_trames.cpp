#include "exemples_trames.h"
#include "impression_cas.h"

#include <gtest/gtest.h>

namespace {

class Trames : public testing::TestWithParam<Exemple> {};

TEST_P(Trames, OctetPourOctet) {
    const auto& e = GetParam();
    const Champs_tick c = champs_de(etat_a(e.vivants, e.altitude));
    EXPECT_EQ(composer_GPGGA(c), e.gga);
    EXPECT_EQ(composer_GPVTG(c), e.vtg);
    EXPECT_EQ(composer_GPRMC(c), e.rmc);
}

INSTANTIATE_TEST_SUITE_P(
    Composition, Trames,
    testing::Values(Exemple{"demarrage", Parametres_vivants{}, 0.0L,
                            "$GPGGA,140509.00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,*CS",
                            "$GPVTG,0.0,T,0.0,M,0.00,N,0.0,K,A*CS",
                            "$GPRMC,140509.00,A,4528.2066,N,00205.7045,E,0.00,0.0,150904,-1.6,E,A*CS"},
                    Exemple{"differentiel", vivants(100, 45, 0, 7, 1, 2, "Y", "Differential", 15), 150.0L,
                            "$GPGGA,140509.00,4528.2066,N,00205.7045,E,1,07,1.2,150.0,M,12.3,M,,*CS",
                            "$GPVTG,45.0,T,45.0,M,54.00,N,100.0,K,D*CS",
                            "$GPRMC,140509.00,A,4528.2066,N,00205.7045,E,54.00,45.0,150904,-1.6,E,D*CS"},
                    Exemple{"invalide", vivants(18, 123, 40, 0, 5, 2, "N", "Not_valid_data", 5), -20.0L,
                            "$GPGGA,140509.00,4528.2066,N,00205.7045,E,0,00,5.2,-20.0,M,12.3,M,,*CS",
                            "$GPVTG,123.40,T,123.40,M,9.72,N,18.0,K,N*CS",
                            "$GPRMC,140509.00,V,4528.2066,N,00205.7045,E,9.72,123.40,050904,-1.6,E,N*CS"},
                    Exemple{"mode_vide", vivants(0, 0, 0, 4, 5, 2, "y", "", 15), 0.0L,
                            "$GPGGA,140509.00,4528.2066,N,00205.7045,E,0,04,5.2,0.0,M,12.3,M,,*CS",
                            "$GPVTG,0.0,T,0.0,M,0.00,N,0.0,K,*CS",
                            "$GPRMC,140509.00,V,4528.2066,N,00205.7045,E,0.00,0.0,150904,-1.6,E,*CS"}),
    [](const testing::TestParamInfo<Exemple>& i) { return i.param.nom; });

TEST(Champs, Vitesses) {
    const std::tuple<int, const char*, const char*> cas[] = {
        {0, "0.00", "0.0"},      {5, "2.70", "5.0"},      {18, "9.72", "18.0"},     {19, "10.26", "19.0"},
        {100, "54.00", "100.0"}, {185, "99.89", "185.0"}, {186, "100.43", "186.0"}, {999, "539.42", "999.0"}};
    for (const auto& [kmh, noeuds, texte_kmh] : cas) {
        Etat_simulation etat;
        etat.V_fond = kmh;
        const Champs_trame c = champs_trame(etat);
        EXPECT_EQ(c.Vitesse_noeuds_trame, noeuds) << kmh;
        EXPECT_EQ(c.Vitesse_kmh_trame, texte_kmh) << kmh;
    }
}

TEST(Champs, RoutesAltitudesSatellitesValidite) {
    const std::tuple<int, int, const char*> routes[] = {
        {359, 90, "359.90"}, {5, 0, "5.0"}, {45, 0, "45.0"}, {123, 40, "123.40"}, {123, 4, "123.4"}};
    for (const auto& [route, route_10, texte] : routes) {
        Etat_simulation etat;
        etat.Route_fond = route;
        etat.Route_10_fond = route_10;
        EXPECT_EQ(champs_trame(etat).Route_trame, texte) << route << " " << route_10;
    }
    const std::pair<long double, const char*> altitudes[] = {
        {0.0L, "0"}, {7.0L, "7"}, {90000.0L, "90000"}, {123456.0L, "123456"}, {-20.0L, "-20"}};
    for (const auto& [altitude, texte] : altitudes) {
        Etat_simulation etat;
        etat.Altitude_courante = altitude;
        EXPECT_EQ(champs_trame(etat).Altitude_trame, texte);
    }
    const std::pair<int, const char*> satellites[] = {{0, "00"}, {4, "04"}, {9, "09"}};
    for (const auto& [n, texte] : satellites) {
        Etat_simulation etat;
        etat.Nb_sat = n;
        EXPECT_EQ(champs_trame(etat).Nb_sat_trame, texte);
    }
    const std::tuple<const char*, const char*, const char*> validites[] = {
        {"Y", "1", "A"}, {"N", "0", "V"}, {"y", "0", "V"}, {"", "0", "V"}};
    for (const auto& [valide, qualite, statut] : validites) {
        Etat_simulation etat;
        etat.trame_valide = valide;
        const Champs_trame c = champs_trame(etat);
        EXPECT_EQ(c.Qualite_trame, qualite) << valide;
        EXPECT_EQ(c.Statut_trame, statut) << valide;
    }
}

TEST(Champs, DateEtHeure) {
    Etat_simulation etat;
    Parametres_vivants p;
    p.Day = 1;
    p.Month = 1;
    p.Year = 0;
    Lectures_variables(etat, p);
    Decoupage_heure(etat, "07:08:09");
    const Champs_trame c = champs_trame(etat);
    EXPECT_EQ(c.Date_trame, "010100");
    EXPECT_EQ(c.Champ_heure, "070809.00");
}

} // namespace
