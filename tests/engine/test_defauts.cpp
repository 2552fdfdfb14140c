#include "defauts.h"
#include "impression_cas.h"
#include "tick_a_14h05.h"

#include <gtest/gtest.h>

namespace {

const std::string gga_nmea = "$GPGGA,140509.00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,*6E";
const std::string gga_cs = "$GPGGA,140509.00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,*CS";

TEST(Defauts, OctetsDeChaqueDefaut) {
    // The complement of 6E, still two upper-case hex digits.
    EXPECT_EQ(avec_somme_fausse(gga_nmea), gga_nmea.substr(0, gga_nmea.size() - 2) + "91");
    EXPECT_EQ(avec_somme_fausse("$GPGSV,1,1,00*79"), "$GPGSV,1,1,00*86");
    EXPECT_EQ(avec_somme_fausse("$GPX*00"), "$GPX*FF");
    EXPECT_EQ(avec_somme_fausse(gga_cs), gga_cs) << "no checksum to spoil";
    EXPECT_EQ(coupee_au_milieu(gga_nmea), "$GPGGA,140509.00,4528.2066,N,00205");
    EXPECT_EQ(coupee_au_milieu("$GPGSV,1,1,00*79"), "$GPGSV,1");
    EXPECT_EQ(coupee_au_milieu("$GPGSV,1,1,00*7"), "$GPGSV,");
}

TEST(Defauts, ToutesLesNTrames) {
    for (const auto& [rang, n, frappe] : {std::tuple{1u, 0, false},
                                          {5u, 0, false},
                                          {1u, 1, true},
                                          {2u, 1, true},
                                          {2u, 3, false},
                                          {3u, 3, true},
                                          {6u, 3, true},
                                          {7u, 3, false},
                                          {4u, -3, false},
                                          {18446744073709551615u, 5, true}}) {
        EXPECT_EQ(frappee(rang, n), frappe) << rang << " / " << n;
    }
}

struct Cas_injection {
    const char* nom;
    uint64_t rang;
    Defauts defauts;
    Somme_controle somme;
    bool sans_fix;
    const char* octets; // nullptr: not sent
    const char* ligne;
};

void PrintTo(const Cas_injection& c, std::ostream* os) {
    *os << c.nom;
}

Defauts tous_les(int32_t somme, int32_t coupee, int32_t supprimee) {
    Defauts d;
    d.somme_fausse = somme;
    d.coupee = coupee;
    d.supprimee = supprimee;
    return d;
}

class Injection : public testing::TestWithParam<Cas_injection> {};

TEST_P(Injection, OctetsEtLigne) {
    const Cas_injection& c = GetParam();
    const std::string trame = c.somme == Somme_controle::NMEA ? gga_nmea : gga_cs;
    const Trame_injectee t = injecter(trame, c.rang, c.defauts, c.somme, c.sans_fix);
    EXPECT_EQ(t.envoyee, c.octets != nullptr);
    if (c.octets) {
        EXPECT_EQ(t.octets, c.octets);
    }
    EXPECT_EQ(t.defauts.empty() ? trame : ligne_marquee(trame, t), c.ligne);
}

INSTANTIATE_TEST_SUITE_P(
    Defauts, Injection,
    testing::Values(
        Cas_injection{"aucun",
                      3,
                      {},
                      Somme_controle::NMEA,
                      false,
                      "$GPGGA,140509.00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,*6E",
                      "$GPGGA,140509.00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,*6E"},
        Cas_injection{"somme", 3, tous_les(3, 0, 0), Somme_controle::NMEA, false,
                      "$GPGGA,140509.00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,*91",
                      "$GPGGA,140509.00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,*91 "
                      "[d\xE9"
                      "faut : somme de contr\xF4le fausse]"},
        Cas_injection{"somme_pas_ce_rang", 4, tous_les(3, 0, 0), Somme_controle::NMEA, false,
                      "$GPGGA,140509.00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,*6E",
                      "$GPGGA,140509.00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,*6E"},
        Cas_injection{"somme_sans_somme_nmea", 3, tous_les(3, 0, 0), Somme_controle::CS, false,
                      "$GPGGA,140509.00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,*CS",
                      "$GPGGA,140509.00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,*CS"},
        Cas_injection{"coupee", 2, tous_les(0, 2, 0), Somme_controle::CS, false,
                      "$GPGGA,140509.00,4528.2066,N,00205",
                      "$GPGGA,140509.00,4528.2066,N,00205 [d\xE9"
                      "faut : trame coup\xE9"
                      "e]"},
        Cas_injection{"supprimee", 7, tous_les(0, 0, 7), Somme_controle::CS, false, nullptr,
                      "$GPGGA,140509.00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,*CS [d\xE9"
                      "faut : trame supprim\xE9"
                      "e]"},
        // Dropped wins over cut, cut over a wrong checksum: one fault reaches the wire.
        Cas_injection{"les_trois", 6, tous_les(1, 2, 3), Somme_controle::NMEA, false, nullptr,
                      "$GPGGA,140509.00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,*6E [d\xE9"
                      "faut : trame supprim\xE9"
                      "e]"},
        Cas_injection{"coupee_et_somme", 4, tous_les(1, 2, 3), Somme_controle::NMEA, false,
                      "$GPGGA,140509.00,4528.2066,N,00205",
                      "$GPGGA,140509.00,4528.2066,N,00205 [d\xE9"
                      "faut : trame coup\xE9"
                      "e]"},
        Cas_injection{"fix_perdu_et_somme", 5, tous_les(5, 0, 0), Somme_controle::NMEA, true,
                      "$GPGGA,140509.00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,*91",
                      "$GPGGA,140509.00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,*91 [d\xE9"
                      "faut : fix perdu, somme de contr\xF4le fausse]"}),
    [](const testing::TestParamInfo<Cas_injection>& i) { return i.param.nom; });

TEST(Defauts, MarqueDuRetard) {
    EXPECT_EQ(marque_defauts({Defaut::retard}, 250), "[d\xE9"
                                                     "faut : rafale retard\xE9"
                                                     "e de 250 ms]");
    EXPECT_EQ(marque_defauts({}), "");
}

// A tick at the start-up values, all sentences on, with the options given.
class Tick_defauts : public testing::Test, protected Tick_a_14h05 {
protected:
    Tick_defauts() : Tick_a_14h05({}) {
        options.somme = Somme_controle::NMEA;
        options.trames = {true, true, true, true};
    }
};

TEST_F(Tick_defauts, FixPerduCommeUnRecepteurSansFix) {
    options.defauts.fix_perdu = true;
    tick();
    const std::string marque = " [d\xE9"
                               "faut : fix perdu]";
    EXPECT_EQ(sortie.fil, (std::vector<std::string>{
                              "$GPGGA,140509.00,,,,,0,00,,,,,,,*41",
                              "$GPGSA,A,1,,,,,,,,,,,,,,,*1E",
                              "$GPGSV,2,1,08,02,74,063,,05,10,200,,07,68,338,,09,46,115,*7F",
                              "$GPGSV,2,2,08,12,20,253,,13,80,030,,15,18,168,,17,50,305,*7A",
                              "$GPVTG,,T,,M,,N,,K,N*2C",
                              "$GPRMC,140509.00,V,,,,,,,150904,-1.6,E,N*3C",
                              "$GPGLL,,,,,140509.00,V,N*43",
                              "$GPZDA,140509.00,15,09,2004,00,00*64",
                          }));
    // Marked where the fault changed the fields (the sky still in view, without signal); the date
    // is what it was.
    for (size_t i : {0, 1, 2, 3, 4, 5, 6}) {
        EXPECT_EQ(sortie.lignes[i], sortie.fil[i] + marque);
    }
    for (size_t i : {7}) {
        EXPECT_EQ(sortie.lignes[i], sortie.fil[i]);
    }
}

TEST_F(Tick_defauts, LesRangsCourentDUnTickAuSuivant) {
    options.defauts = tous_les(3, 0, 5);
    tick();
    tick();
    ASSERT_EQ(sortie.lignes.size(), 16u);
    EXPECT_EQ(etat.rang_trame, 16u);
    // Sentences 5, 10 and 15 dropped; 3, 6, 9 and 12 with a wrong checksum (15 is dropped).
    ASSERT_EQ(sortie.fil.size(), 13u);
    for (size_t i = 0; i < 16; ++i) {
        const uint64_t rang = i + 1;
        const std::string& ligne = sortie.lignes[i];
        SCOPED_TRACE(ligne);
        if (rang % 5 == 0) {
            EXPECT_NE(ligne.find("[d\xE9"
                                 "faut : trame supprim\xE9"
                                 "e]"),
                      std::string::npos);
        } else if (rang % 3 == 0) {
            EXPECT_NE(ligne.find("[d\xE9"
                                 "faut : somme de contr\xF4le fausse]"),
                      std::string::npos);
        } else {
            EXPECT_EQ(ligne.find('['), std::string::npos);
        }
    }
    EXPECT_EQ(sortie.fil[2], "$GPGSV,2,1,08,02,74,063,47,05,10,200,27,07,68,338,49,09,46,115,43*8C");
    EXPECT_EQ(sortie.fil[7], avec_somme_fausse(gga_nmea)) << "the second tick's GGA is sentence 9";
}

TEST_F(Tick_defauts, SansDefautRienNEstMarque) {
    tick();
    EXPECT_EQ(sortie.fil, sortie.emises);
    EXPECT_EQ(sortie.lignes, sortie.emises);
}

} // namespace
