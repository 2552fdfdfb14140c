// The replay reader on small logs of ours: what is a sentence, the epochs and their gaps, the
// start time, the loop, the seek, and input that is not NMEA.
#include "ouverture_journal.h"
#include "rejeu_journal.h"
#include "trame_journal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

const std::string melange = std::string(FIXTURES) + "/melange.nmea";
const std::string sans_heure = std::string(FIXTURES) + "/sans_heure.nmea";

std::unique_ptr<Rejeu_journal> ouvrir(const std::string& chemin, Reglage_rejeu r = {}) {
    Rejeu_ouvert o = ouvrir_rejeu(chemin, r);
    EXPECT_EQ(o.refus, Refus_journal::aucun) << chemin;
    return std::move(o.rejeu);
}

std::vector<Rejeu_journal::Pas> tout(Rejeu_journal& r, size_t max = 1000) {
    std::vector<Rejeu_journal::Pas> pas;
    while (pas.size() < max) {
        std::optional<Rejeu_journal::Pas> p = r.suivant();
        if (!p)
            break;
        pas.push_back(std::move(*p));
    }
    return pas;
}

// The log's lines that are sentences, as the file holds them, independently of the reader.
std::vector<std::string> trames_du_fichier(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::vector<std::string> t;
    for (std::string l; std::getline(f, l);) {
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        bool imprimable = true;
        for (unsigned char c : l)
            imprimable = imprimable && c >= 0x20 && c < 0x7f;
        if (!l.empty() && (l[0] == '$' || l[0] == '!') && imprimable)
            t.push_back(l);
    }
    return t;
}

std::string dossier_essai() {
    const auto d = std::filesystem::temp_directory_path() /
                   ("rejeu_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(d);
    return d.string();
}

} // namespace

struct Cas_heure {
    const char* trame;
    std::optional<int64_t> ms;
};

TEST(Trame_journal, heure_par_talker_et_type) {
    const Cas_heure cas[] = {
        {"$GPRMC,123519.00,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A", 45'319'000},
        {"$GNGGA,000001.5,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47", 1'500},
        {"$GLGNS,235959.999,4807.038,N,01131.000,E,NN,08,0.9,545.4,46.9,,*00", 86'399'999},
        {"$GAGLL,4807.038,N,01131.000,E,101010.25,A,A*00", 36'610'250},
        {"$GBZDA,010203,01,01,2027,,*00", 3'723'000},
        {"$GNGST,010203.4,1.2,0.9,0.6,35.0,0.8,0.7,1.5*00", 3'723'400},
        {"$GPVTG,0.0,T,,M,0.00,N,0.00,K,A*00", std::nullopt},
        {"$PUBX,00,235958.00,4528.2,N*00", std::nullopt}, // proprietary: its time is its own
        {"!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*00", std::nullopt},
        {"$GPRMC,,V,,,,,,,,,,N*53", std::nullopt},
        {"$GPGGA,246000.00,,,,,0,,,,,,,,*00", std::nullopt},
        {"$GPGGA,1234,,*00", std::nullopt},
        {"$GPGLL,4807.038,N*00", std::nullopt},
    };
    for (const Cas_heure& c : cas)
        EXPECT_EQ(heure_trame(c.trame), c.ms) << c.trame;
}

TEST(Trame_journal, somme_et_trame) {
    EXPECT_TRUE(somme_juste("$GPVTG,0.0,T,,M,0.00,N,0.00,K,A*0D"));
    EXPECT_TRUE(somme_juste("$GPVTG,0.0,T,,M,0.00,N,0.00,K,A*0d")); // lower-case hexadecimal
    EXPECT_FALSE(somme_juste("$GPVTG,0.0,T,,M,0.00,N,0.00,K,A*0C"));
    EXPECT_FALSE(somme_juste("$GPVTG,0.0,T,,M,0.00,N,0.00,K,A*CS"));
    EXPECT_FALSE(somme_juste("$GPVTG,0.0,T,,M,0.00,N,0.00,K,A"));
    EXPECT_TRUE(est_trame("!AIVDM,1,1,,A,x,0*00"));
    EXPECT_TRUE(est_trame("$PSRF100,1,4800,8,1,0*0F"));
    EXPECT_FALSE(est_trame(" $GPVTG"));
    EXPECT_FALSE(est_trame("$GPTXT,\x01"));
    EXPECT_FALSE(est_trame("$GPTXT,\xe9t\xe9"));
    EXPECT_FALSE(est_trame("# $GPVTG"));
}

// Our own log's lines with a fault: the bytes that went out, or nothing for a dropped sentence.
TEST(Trame_journal, lignes_marquees_de_notre_journal) {
    const std::pair<std::string, std::optional<std::string>> cas[] = {
        {"$GPGGA,1*CS", "$GPGGA,1*CS"},
        {"$GPGGA,140509.00,45 [d\xE9"
         "faut : trame coup\xE9"
         "e]",
         "$GPGGA,140509.00,45"},
        {"$GPVTG,0.0*3F [d\xE9"
         "faut : somme de contr\xF4le fausse, fix perdu]",
         "$GPVTG,0.0*3F"},
        {"$GPRMC,1*CS [d\xE9"
         "faut : trame supprim\xE9"
         "e]",
         std::nullopt},
        {"$GPGGA,1*CS [d\xE9"
         "faut : rafale retard\xE9"
         "e de 200 ms]",
         "$GPGGA,1*CS"},
        {"[sortie COM1 : une rafale sur 2, ligne trop lente]",
         "[sortie COM1 : une rafale sur 2, ligne trop lente]"},
    };
    for (const auto& [ligne, attendue] : cas) {
        const std::optional<std::string_view> l = sans_marque_defaut(ligne);
        EXPECT_EQ(l ? std::optional<std::string>(std::string(*l)) : std::nullopt, attendue) << ligne;
    }
}

// Field by field: time with its own decimals, RMC's and ZDA's date, every other field as it was.
TEST(Trame_journal, restampee_champ_par_champ) {
    // 2027-03-04 05:06:07.891 UTC (python3's datetime gives the figure).
    const Instant_utc t{1'804'136'767'891};
    struct Cas {
        const char* avant;
        const char* apres_sans_somme; // what precedes the '*'
    } cas[] = {
        {"$GNRMC,235958.00,A,4528.20660,N,00205.70450,E,0.012,,311226,,,A,V*",
         "$GNRMC,050607.89,A,4528.20660,N,00205.70450,E,0.012,,040327,,,A,V"},
        {"$GPGGA,235958,4528.2,N,00205.7,E,1,08,1.0,10.0,M,0.0,M,,*",
         "$GPGGA,050607,4528.2,N,00205.7,E,1,08,1.0,10.0,M,0.0,M,,"},
        {"$GPGLL,4528.2,N,00205.7,E,235958.1234,A,A*", "$GPGLL,4528.2,N,00205.7,E,050607.8910,A,A"},
        {"$GNZDA,000000.00,01,01,2027,00,00*", "$GNZDA,050607.89,04,03,2027,00,00"},
        {"$GNGST,010002.000,1.2,0.9*", "$GNGST,050607.891,1.2,0.9"},
    };
    for (const Cas& c : cas) {
        // The checksum of the log's sentence, made right first.
        std::string avant = c.avant;
        unsigned s = 0;
        for (size_t i = 1; i + 1 < avant.size(); ++i)
            s ^= static_cast<unsigned char>(avant[i]);
        char hexa[3];
        std::snprintf(hexa, sizeof hexa, "%02X", s);
        avant += hexa;
        const std::string apres = restampee(avant, t);
        EXPECT_EQ(apres.substr(0, apres.size() - 3), c.apres_sans_somme) << avant;
        EXPECT_TRUE(somme_juste(apres)) << apres;
    }
    // A wrong checksum, a missing one, a sentence without a time: as they were.
    for (const char* tel : {"$GPRMC,235958.00,A,4528.2,N,00205.7,E,0.0,0.0,311226,,,A*00",
                            "$GPGGA,235958.00,4528.2,N,00205.7,E,1,08,1.0,10.0,M,0.0,M,,*CS",
                            "$GPGGA,235958.00,4528.2,N,00205.7,E,1,08,1.0,10.0,M,0.0,M,,",
                            "$GPVTG,0.0,T,,M,0.00,N,0.00,K,A*0D", "$GPRMC,,V,,,,,,,,,,N*53"})
        EXPECT_EQ(restampee(tel, t), tel);
}

TEST(Rejeu_journal, ecarts_entre_epoques) {
    const Reglage_rejeu r;
    struct Cas {
        std::optional<int64_t> avant, apres;
        int64_t ms;
    } cas[] = {
        {1000, 2000, 1000},
        {1000, 1200, 200},
        {1000, 6000, 5000},            // at the limit
        {1000, 6001, 1000},            // over it
        {86'399'000, 0, 1000},         // midnight
        {86'399'500, 2'500, 3000},     // midnight, two and a half seconds
        {3'600'000, 3'590'000, 1000},  // backwards: a restart
        {3'600'000, 50'000'000, 1000}, // a jump of hours
        {std::nullopt, 5000, 1000},
        {5000, std::nullopt, 1000},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(ecart_epoques_ms(c.avant, c.apres, r), c.ms);
    Reglage_rejeu large;
    large.ecart_max_ms = 10'000;
    large.pas_sans_heure_ms = 200;
    EXPECT_EQ(ecart_epoques_ms(1000, 9000, large), 8000);
    EXPECT_EQ(ecart_epoques_ms(std::nullopt, std::nullopt, large), 200);
}

// Every sentence of the log, in its order, exactly as it stands; epochs cut where the time
// changes; waits as the gaps say, at the speed asked.
TEST(Rejeu_journal, melange_de_recepteurs) {
    Reglage_rejeu r;
    r.acceleration_milliemes = 10'000;
    auto rejeu = ouvrir(melange, r);
    const auto pas = tout(*rejeu);
    std::vector<std::string> lues;
    std::vector<size_t> tailles;
    std::vector<int64_t> attentes;
    for (const auto& p : pas) {
        lues.insert(lues.end(), p.epoque.lignes.begin(), p.epoque.lignes.end());
        tailles.push_back(p.epoque.lignes.size());
        attentes.push_back(p.attente_us);
    }
    EXPECT_EQ(lues, trames_du_fichier(melange));
    EXPECT_EQ(tailles, (std::vector<size_t>{11, 4, 3, 2, 3, 2}));
    EXPECT_EQ(attentes, (std::vector<int64_t>{0, 100'000, 100'000, 100'000, 200'000, 100'000}));
    EXPECT_EQ(pas[2].epoque.heure_ms, 0);
    EXPECT_EQ(rejeu->lignes_ignorees(), 4u);
    EXPECT_EQ(rejeu->trames_lues(), 25u);
}

TEST(Rejeu_journal, sans_heure_une_epoque_par_reprise) {
    auto rejeu = ouvrir(sans_heure);
    const auto pas = tout(*rejeu);
    ASSERT_EQ(pas.size(), 3u);
    for (const auto& p : pas) {
        EXPECT_EQ(p.epoque.lignes.size(), 4u);
        EXPECT_FALSE(p.epoque.heure_ms);
    }
    EXPECT_EQ(pas[1].attente_us, 1'000'000);
}

TEST(Rejeu_journal, depuis_une_heure_apres_minuit) {
    struct Cas {
        int64_t depuis_ms;
        size_t epoques;
        std::optional<int64_t> premiere;
    } cas[] = {
        {86'399'000, 5, 86'399'000}, // 23:59:59
        {0, 4, 0},                   // 00:00:00, after the crossing
        {3'600'001, 2, 3'602'000},   // the epoch after 01:00:00.001, then the one after it
        {3'602'001, 0, std::nullopt},
    };
    for (const Cas& c : cas) {
        Reglage_rejeu r;
        r.depuis_ms = c.depuis_ms;
        auto rejeu = ouvrir(melange, r);
        const auto pas = tout(*rejeu);
        ASSERT_EQ(pas.size(), c.epoques) << c.depuis_ms;
        if (!pas.empty()) {
            EXPECT_EQ(pas[0].epoque.heure_ms, c.premiere);
            EXPECT_EQ(pas[0].attente_us, 0);
        }
    }
}

TEST(Rejeu_journal, boucle_et_recherche) {
    Reglage_rejeu r;
    r.boucle = true;
    auto rejeu = ouvrir(melange, r);
    const auto pas = tout(*rejeu, 14);
    ASSERT_EQ(pas.size(), 14u);
    EXPECT_EQ(pas[6].epoque.numero, 0);
    EXPECT_EQ(pas[6].epoque.lignes, pas[0].epoque.lignes);
    EXPECT_EQ(pas[6].attente_us, 1'000'000);
    EXPECT_EQ(rejeu->tours(), 2);
    EXPECT_EQ(rejeu->total(), 6);
    ASSERT_TRUE(rejeu->aller_a(3));
    const auto apres = rejeu->suivant();
    ASSERT_TRUE(apres);
    EXPECT_EQ(apres->epoque.numero, 3);
    EXPECT_EQ(apres->epoque.lignes, pas[3].epoque.lignes);
    EXPECT_EQ(apres->attente_us, 0);
    EXPECT_EQ(rejeu->suivant()->attente_us, 2'000'000);
}

// More epochs than the index keeps points: a seek anywhere still lands on its epoch.
TEST(Rejeu_journal, recherche_dans_un_long_journal) {
    const std::string chemin = dossier_essai() + "/long.nmea";
    const int n = 10'000;
    {
        std::ofstream f(chemin, std::ios::binary);
        for (int i = 0; i < n; ++i) {
            char l[64];
            std::snprintf(l, sizeof l, "$GPGGA,%02d%02d%02d.00,,,,,0,,,,,,,,*00\r\n", i / 3600 % 24,
                          i / 60 % 60, i % 60);
            f << l;
        }
    }
    auto rejeu = ouvrir(chemin);
    EXPECT_EQ(rejeu->total(), n);
    for (int64_t cible : {int64_t{0}, int64_t{1}, int64_t{4097}, int64_t{7777}, int64_t{n - 1}}) {
        ASSERT_TRUE(rejeu->aller_a(cible));
        const auto p = rejeu->suivant();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->epoque.numero, cible);
        EXPECT_EQ(p->epoque.heure_ms, cible % 86400 * 1000);
    }
    EXPECT_FALSE(rejeu->suivant());
    std::filesystem::remove_all(std::filesystem::path(chemin).parent_path());
}

// Random bytes, a line of megabytes without LF: skipped and counted, never a sentence.
TEST(Rejeu_journal, octets_quelconques_et_ligne_sans_fin) {
    const std::string d = dossier_essai();
    {
        std::mt19937 alea(20);
        std::ofstream f(d + "/binaire", std::ios::binary);
        for (int i = 0; i < 200'000; ++i)
            f.put(static_cast<char>(alea() % 256));
        std::ofstream g(d + "/longue", std::ios::binary);
        g << "$GPVTG," << std::string(5'000'000, '7') << "\r\n$GPVTG,0.0,T,,M,0.00,N,0.00,K,A*0D\r\n";
    }
    auto binaire = ouvrir(d + "/binaire");
    std::vector<Rejeu_journal::Pas> pas = tout(*binaire);
    size_t trames = 0;
    for (const auto& p : pas)
        for (const std::string& l : p.epoque.lignes)
            trames += est_trame(l);
    EXPECT_EQ(trames, binaire->trames_lues());
    EXPECT_GT(binaire->lignes_ignorees(), 100u);

    auto longue = ouvrir(d + "/longue");
    pas = tout(*longue);
    ASSERT_EQ(pas.size(), 1u);
    EXPECT_EQ(pas[0].epoque.lignes, std::vector<std::string>{"$GPVTG,0.0,T,,M,0.00,N,0.00,K,A*0D"});
    EXPECT_EQ(longue->lignes_ignorees(), 1u);
    std::filesystem::remove_all(d);
}

TEST(Rejeu_journal, refus_a_l_ouverture) {
    const std::string d = dossier_essai();
    EXPECT_EQ(ouvrir_journal_rejeu(d + "/absent").refus, Refus_journal::absent);
    EXPECT_EQ(ouvrir_journal_rejeu(d).refus, Refus_journal::dossier);
    EXPECT_EQ(ouvrir_journal_rejeu("/dev/null").refus, Refus_journal::pas_un_fichier);
    {
        std::ofstream f(d + "/gros", std::ios::binary);
        f.seekp(taille_max_journal);
        f.put('\n');
    }
    EXPECT_EQ(ouvrir_journal_rejeu(d + "/gros").refus, Refus_journal::trop_gros);
    const Journal_ouvert entree = ouvrir_journal_rejeu("-");
    EXPECT_TRUE(entree.entree_standard);
    EXPECT_EQ(entree.fichier, stdin);
    std::filesystem::remove_all(d);
}
