// Templates of the operator's sentences: what they give in a real tick, what is refused and where,
// and the longest sentence each can give.
#include "gabarit.h"
#include "tick_a_14h05.h"

#include <gtest/gtest.h>

namespace {

// The sentence a template gives at the 14:05:09 start-up tick (position 45.4701111 N 2.0950750 E,
// at rest, HDOP 5.2, four satellites), "CS" closing it.
std::string une_rafale(const std::string& texte, const Parametres_vivants& v = {}) {
    Options_sortie o;
    o.trames.GGA = o.trames.VTG = o.trames.RMC = false;
    const auto g = lire_gabarit(texte);
    if (!std::holds_alternative<Gabarit>(g))
        return "refused";
    o.gabarits.push_back(std::get<Gabarit>(g));
    Tick_a_14h05 t(o, v);
    t.sortie.cochees[0] = t.sortie.cochees[1] = t.sortie.cochees[2] = false;
    t.tick();
    return t.sortie.emises.size() == 1 ? t.sortie.emises[0] : "not one sentence";
}

TEST(Gabarit, Developpements) {
    struct Cas {
        const char* gabarit;
        const char* trame;
    };
    const Cas cas[] = {
        {"PSIMX,{time},{lat},{ns},{lon},{ew},{speed_kn:1}",
         "$PSIMX,140509.00,4528.2066,N,00205.7045,E,0.0*CS"},
        {"$PSIMY,{lat_deg},{lon_deg:3},{lat_deg:0}", "$PSIMY,45.4701111,2.095,45*CS"},
        {"!AIXYZ,{count},{date},{quality},{status},{sats},{hdop},{hdop:2}",
         "!AIXYZ,1,150904,1,A,04,5.2,5.20*CS"},
        {"PX,{alt},{alt:1},{speed_kmh},{speed_ms},{speed_ms:0},{climb},{course},{course:2}",
         "$PX,0,0.0,0.0,0.00,0,0,0.0,0.00*CS"},
        {"PX,{{time}}", "refused"},
        {"PLAIN,TEXT ONLY,~", "$PLAIN,TEXT ONLY,~*CS"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(une_rafale(c.gabarit), c.trame) << c.gabarit;
}

TEST(Gabarit, RefusAvecLaPosition) {
    struct Cas {
        std::string gabarit;
        Faute_gabarit faute;
        size_t position;
    };
    const Cas cas[] = {
        {"", Faute_gabarit::vide, 1},
        {"$", Faute_gabarit::vide, 2},
        {"PX,{foo}", Faute_gabarit::inconnue, 4},
        {"PX,{}", Faute_gabarit::inconnue, 4},
        {"PX,{TIME}", Faute_gabarit::inconnue, 4},
        {"PX,{time", Faute_gabarit::non_fermee, 4},
        {"PX,{time,{date}", Faute_gabarit::non_fermee, 4},
        {"PX,{time*}", Faute_gabarit::non_fermee, 4},
        {"PX,time}", Faute_gabarit::accolade_seule, 8},
        {"PX,a*b", Faute_gabarit::interdit, 5},
        {"PX,$", Faute_gabarit::interdit, 4},
        {"$PX,!", Faute_gabarit::interdit, 5},
        {"PX\r", Faute_gabarit::interdit, 3},
        {"PX,\n", Faute_gabarit::interdit, 4},
        {"PX,\xC3\xA9", Faute_gabarit::hors_ascii, 4},
        {"PX,\t", Faute_gabarit::hors_ascii, 4},
        {std::string("PX,\0", 4), Faute_gabarit::hors_ascii, 4},
        {"PX,\x7F", Faute_gabarit::hors_ascii, 4},
        {"PX,{time:1}", Faute_gabarit::format_refuse, 9},
        {"PX,{speed_kn:12}", Faute_gabarit::format_refuse, 13},
        {"PX,{speed_kn:}", Faute_gabarit::format_refuse, 13},
        {"PX,{speed_kn:a}", Faute_gabarit::format_refuse, 13},
    };
    for (const Cas& c : cas) {
        const auto lu = lire_gabarit(c.gabarit);
        ASSERT_TRUE(std::holds_alternative<Refus_gabarit>(lu)) << c.gabarit;
        EXPECT_EQ(std::get<Refus_gabarit>(lu).faute, c.faute) << c.gabarit;
        EXPECT_EQ(std::get<Refus_gabarit>(lu).position, c.position) << c.gabarit;
    }
}

// The estimate never falls short of a sentence made at the widest values the options allow, and
// says whether 82 characters can be passed.
TEST(Gabarit, LongueurLaPlusGrande) {
    std::string tout = "PSIMZ";
    for (const std::string_view nom : noms_valeurs_gabarit)
        tout += "," + std::string("{") + std::string(nom) + "}";
    Parametres_vivants v;
    v.V_Horizontale = 999;
    v.V_Verticale = -10;
    v.Route = 359;
    v.Route_10 = 9;
    v.Nb_sat = 12;
    v.HDOP_1 = 99;
    v.HDOP_2 = 9;
    const std::string trame = une_rafale(tout, v);
    const Gabarit g = std::get<Gabarit>(lire_gabarit(tout));
    ASSERT_NE(trame.find(",539.42,999.0,277.50,"), std::string::npos) << trame;
    EXPECT_GE(g.longueur_max, trame.size() + 2) << trame;
    EXPECT_GT(g.longueur_max, 82u);

    const Gabarit court = std::get<Gabarit>(lire_gabarit("PSIMX,{time},{lat},{ns},{lon},{ew},{speed_kn:1}"));
    EXPECT_LE(court.longueur_max, 82u);
    // '$', "PX,", '*' and two digits, CR LF, and -179.123456789.
    EXPECT_EQ(std::get<Gabarit>(lire_gabarit("PX,{lon_deg:9}")).longueur_max, 1u + 3 + 3 + 2 + 14);
}

} // namespace
