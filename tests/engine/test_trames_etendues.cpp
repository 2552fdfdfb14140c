// HDT, GST, GNS, TXT and the NMEA 4.11 fields in a real tick; checksums computed apart (Python).
#include "tick_a_14h05.h"
#include "trames_etendues.h"

#include <gtest/gtest.h>

namespace {

Options_sortie toutes(Version_nmea version) {
    Options_sortie o;
    o.somme = Somme_controle::NMEA;
    o.version = version;
    o.trames = {true, true, true, true};
    o.trames.HDT = o.trames.GST = o.trames.GNS = o.trames.TXT = true;
    return o;
}

TEST(TramesEtendues, RafaleEn411AvecUneTrameASoi) {
    Options_sortie o = toutes(Version_nmea::v4_11);
    o.gabarits.push_back(
        std::get<Gabarit>(lire_gabarit("PSIMX,{time},{lat},{ns},{lon},{ew},{speed_kn:1},{count}")));
    Tick_a_14h05 t(o);
    t.tick();
    EXPECT_EQ(t.sortie.emises,
              (std::vector<std::string>{
                  "$GPGGA,140509.00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,*6E",
                  "$GPGSA,A,3,02,05,07,09,,,,,,,,,9.4,5.2,7.8,1*23",
                  "$GPGSV,2,1,08,02,74,063,47,05,10,200,27,07,68,338,49,09,46,115,43,1*6E",
                  "$GPGSV,2,2,08,12,20,253,29,13,80,030,51,15,18,168,32,17,50,305,45,1*68",
                  "$GPVTG,0.0,T,0.0,M,0.00,N,0.0,K,A*13",
                  "$GPRMC,140509.00,A,4528.2066,N,00205.7045,E,0.00,0.0,150904,-1.6,E,A,S*58",
                  "$GPGLL,4528.2066,N,00205.7045,E,140509.00,A,A*68",
                  "$GPZDA,140509.00,15,09,2004,00,00*64",
                  "$GPHDT,0.0,T*35",
                  // HDOP 5.2 over 3 m: 15.6 m shared by two axes (11.03 m each), vertical 1.5 x 15.6.
                  "$GPGST,140509.00,3.0,11.0,11.0,0.0,11.0,11.0,23.4*68",
                  "$GPGNS,140509.00,4528.2066,N,00205.7045,E,ANNNNN,04,5.2,0.0,12.3,,,S*34",
                  "$GPTXT,01,01,02,ANTENNA OK*36",
                  "$PSIMX,140509.00,4528.2066,N,00205.7045,E,0.0,1*78",
              }));
}

// In 2.3 the sentences of a plain receiver stay byte for byte; GNS has two modes, no status.
TEST(TramesEtendues, En23LesSeptTramesInchangees) {
    Options_sortie sept;
    sept.somme = Somme_controle::NMEA;
    sept.trames = {true, true, true, true};
    Tick_a_14h05 avant(sept);
    avant.tick();
    Tick_a_14h05 t(toutes(Version_nmea::v2_3));
    t.tick();
    ASSERT_EQ(t.sortie.emises.size(), avant.sortie.emises.size() + 4);
    for (size_t i = 0; i < avant.sortie.emises.size(); ++i)
        EXPECT_EQ(t.sortie.emises[i], avant.sortie.emises[i]);
    EXPECT_EQ(t.sortie.emises[avant.sortie.emises.size() + 2],
              "$GPGNS,140509.00,4528.2066,N,00205.7045,E,AN,04,5.2,0.0,12.3,,*4B");
}

// What a receiver without a fix says: the times stay, the rest empty, status V, and the text tells.
TEST(TramesEtendues, FixPerduPuisRetrouve) {
    Options_sortie o = toutes(Version_nmea::v4_11);
    o.somme = Somme_controle::CS;
    Tick_a_14h05 t(o);
    t.tick();
    t.sortie.fil.clear();
    t.tick();
    EXPECT_EQ(t.sortie.fil.back(), "$GPGNS,140509.00,4528.2066,N,00205.7045,E,ANNNNN,04,5.2,0.0,12.3,,,S*CS")
        << "no text while the status holds";
    t.options.defauts.fix_perdu = true;
    t.sortie.fil.clear();
    t.tick();
    const std::vector<std::string>& e = t.sortie.fil;
    ASSERT_EQ(e.size(), 12u);
    EXPECT_EQ(e[5], "$GPRMC,140509.00,V,,,,,,,150904,-1.6,E,N,V*CS");
    EXPECT_EQ(e[8], "$GPHDT,,*CS");
    EXPECT_EQ(e[9], "$GPGST,140509.00,,,,,,,*CS");
    EXPECT_EQ(e[10], "$GPGNS,140509.00,,,,,NNNNNN,00,,,,,,V*CS");
    EXPECT_EQ(e[11], "$GPTXT,01,01,02,FIX LOST*CS");
    t.options.defauts.fix_perdu = false;
    t.sortie.fil.clear();
    t.tick();
    EXPECT_EQ(t.sortie.fil.back(), "$GPTXT,01,01,02,FIX OK*CS");
}

// What TXT tells burst after burst, for a run that starts with a fix and one that starts without.
TEST(TramesEtendues, AnnoncesDuStatut) {
    using Textes = std::vector<std::string>;
    struct Cas {
        std::vector<bool> fix;
        std::vector<Textes> annonces;
    };
    const Cas cas[] = {
        {{true, true, false, false, true}, {{"ANTENNA OK"}, {}, {"FIX LOST"}, {}, {"FIX OK"}}},
        {{false, false, true}, {{"ANTENNA OK", "FIX LOST"}, {}, {"FIX OK"}}},
    };
    for (const Cas& c : cas) {
        int8_t annonce = -1;
        for (size_t i = 0; i < c.fix.size(); ++i)
            EXPECT_EQ(annonce_statut(annonce, c.fix[i]), c.annonces[i]) << "burst " << i;
    }
}

// The deviations from HDOP, against sigma = HDOP x 3 m: sqrt(2) apart on each horizontal axis.
TEST(TramesEtendues, EcartsDuHdop) {
    struct Cas {
        const char* hdop;
        double lat, alt;
    };
    for (const Cas& c : {Cas{"1.0", 2.1213, 4.5}, Cas{"2.0", 4.2426, 9.0}, Cas{"0.8", 1.6971, 3.6}}) {
        Champs_trame a;
        a.HDOP_trame = c.hdop;
        const std::optional<Ecarts_gst> e = ecarts_gst(a);
        ASSERT_TRUE(e) << c.hdop;
        EXPECT_NEAR(static_cast<double>(e->latitude), c.lat, 1e-4) << c.hdop;
        EXPECT_NEAR(static_cast<double>(e->longitude), c.lat, 1e-4) << c.hdop;
        EXPECT_NEAR(static_cast<double>(e->altitude), c.alt, 1e-9) << c.hdop;
    }
    EXPECT_FALSE(ecarts_gst(Champs_trame{}));
}

} // namespace
