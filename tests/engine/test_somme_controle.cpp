// The NMEA 0183 checksum of our sentences: the three worked examples, with the two hex digits
// worked out apart from our code, and a textbook sentence with its published checksum.
#include "exemples_trames.h"

#include <gtest/gtest.h>

namespace {

// XOR of the bytes between '$' and '*', written here apart from the composer's.
std::string somme_attendue(const std::string& trame) {
    unsigned x = 0;
    for (size_t i = 1; i < trame.find('*'); ++i)
        x ^= static_cast<unsigned char>(trame[i]);
    char t[3];
    std::snprintf(t, sizeof t, "%02X", x);
    return t;
}

class Somme : public testing::TestWithParam<Exemple> {};

TEST_P(Somme, ExemplesAvecLeursDeuxChiffres) {
    const Exemple& e = GetParam();
    const Champs_tick c = champs_de(etat_a(e.vivants, e.altitude));
    for (const auto& [composee, attendue] : {std::pair{composer_GPGGA(c, Somme_controle::NMEA), e.gga},
                                             std::pair{composer_GPVTG(c, Somme_controle::NMEA), e.vtg},
                                             std::pair{composer_GPRMC(c, Somme_controle::NMEA), e.rmc}}) {
        EXPECT_EQ(composee, attendue);
        EXPECT_EQ(composee.substr(composee.size() - 2), somme_attendue(attendue));
    }
    // The default stays the literal.
    const std::string gga_cs = composer_GPGGA(c);
    EXPECT_EQ(gga_cs, std::string(e.gga).substr(0, std::string(e.gga).size() - 2) + "CS");
}

INSTANTIATE_TEST_SUITE_P(
    Nmea, Somme,
    testing::Values(Exemple{"demarrage", Parametres_vivants{}, 0.0L,
                            "$GPGGA,140509.00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,*6E",
                            "$GPVTG,0.0,T,0.0,M,0.00,N,0.0,K,A*13",
                            "$GPRMC,140509.00,A,4528.2066,N,00205.7045,E,0.00,0.0,150904,-1.6,E,A*27"},
                    Exemple{"differentiel", vivants(100, 45, 0, 7, 1, 2, "Y", "Differential", 15), 150.0L,
                            "$GPGGA,140509.00,4528.2066,N,00205.7045,E,1,07,1.2,150.0,M,12.3,M,,*6D",
                            "$GPVTG,45.0,T,45.0,M,54.00,N,100.0,K,D*26",
                            "$GPRMC,140509.00,A,4528.2066,N,00205.7045,E,54.00,45.0,150904,-1.6,E,D*22"},
                    Exemple{"invalide", vivants(18, 123, 40, 0, 5, 2, "N", "Not_valid_data", 5), -20.0L,
                            "$GPGGA,140509.00,4528.2066,N,00205.7045,E,0,00,5.2,-20.0,M,12.3,M,,*74",
                            "$GPVTG,123.40,T,123.40,M,9.72,N,18.0,K,N*29",
                            "$GPRMC,140509.00,V,4528.2066,N,00205.7045,E,9.72,123.40,050904,-1.6,E,N*06"}),
    [](const testing::TestParamInfo<Exemple>& i) { return i.param.nom; });

TEST(Somme, PhraseDeManuel) {
    // The GGA example of the NMEA 0183 primers, published with checksum 47.
    EXPECT_EQ(composer_trame("GPGGA",
                             {"123519", "4807.038", "N", "01131.000", "E", "1", "08", "0.9", "545.4", "M",
                              "46.9", "M", "", ""},
                             Somme_controle::NMEA),
              "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47");
    EXPECT_EQ(somme_nmea(""), "00");
    EXPECT_EQ(somme_nmea("\xFF\x0F"), "F0");
}

} // namespace
