#include "erreurs.h"
#include "etat_simulation.h"
#include "horloge.h"
#include "impression_cas.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct Cas_heure {
    const char* texte;
    int32_t secondes;
    const char *hh, *mn, *ss;
};

void PrintTo(const Cas_heure& c, std::ostream* os) {
    *os << texte_lisible(c.texte);
}

class Decoupage : public testing::TestWithParam<Cas_heure> {};

TEST_P(Decoupage, SecondesDuJour) {
    const auto& c = GetParam();
    Etat_simulation etat;
    EXPECT_EQ(Decoupage_heure(etat, c.texte), c.secondes);
    EXPECT_EQ(etat.Heure_hh, c.hh);
    EXPECT_EQ(etat.Heure_mn, c.mn);
    EXPECT_EQ(etat.Heure_ss, c.ss);
}

INSTANTIATE_TEST_SUITE_P(Heure, Decoupage,
                         testing::Values(Cas_heure{"14:03:27", 50607, "14", "03", "27"},
                                         Cas_heure{"00:00:00", 0, "00", "00", "00"},
                                         Cas_heure{"23:59:59", 86399, "23", "59", "59"},
                                         // The separators are never looked at.
                                         Cas_heure{"14h03m27s", 50607, "14", "03", "27"},
                                         Cas_heure{"02.05.09 PM", 7509, "02", "05", "09"}));

struct Cas_echec {
    const char* texte;
    const char *hh, *mn, *ss;
    const char* message;
};

void PrintTo(const Cas_echec& c, std::ostream* os) {
    *os << texte_lisible(c.texte);
}

class Decoupage_impossible : public testing::TestWithParam<Cas_echec> {};

TEST_P(Decoupage_impossible, ErreurDeConversionTextesEcrits) {
    const auto& c = GetParam();
    Etat_simulation etat;
    try {
        Decoupage_heure(etat, c.texte);
        FAIL() << "no error for " << c.texte;
    } catch (const Erreur_conversion& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(etat.Heure_hh, c.hh);
    EXPECT_EQ(etat.Heure_mn, c.mn);
    EXPECT_EQ(etat.Heure_ss, c.ss);
}

INSTANTIATE_TEST_SUITE_P(
    Heure, Decoupage_impossible,
    testing::Values(Cas_echec{"1:05:09", "1:", "5:", "9", "'1:' n'est pas une valeur enti\xE8re correcte"},
                    Cas_echec{"14:05", "14", "05", "", "'' n'est pas une valeur enti\xE8re correcte"},
                    Cas_echec{"", "", "", "", "'' n'est pas une valeur enti\xE8re correcte"},
                    Cas_echec{"14: 5:09", "14", " 5", "09", "' 5' n'est pas une valeur enti\xE8re correcte"},
                    Cas_echec{"ab:05:09", "ab", "05", "09",
                              "'ab' n'est pas une valeur enti\xE8re correcte"}));

TEST(Heure, HorlogeDuSystemeDeuxChiffresVingtQuatreHeures) {
    const std::string texte = heure_locale_systeme();
    ASSERT_EQ(texte.size(), 8u) << texte;
    EXPECT_EQ(texte[2], ':');
    EXPECT_EQ(texte[5], ':');
    Etat_simulation etat;
    const int32_t s = Decoupage_heure(etat, texte);
    EXPECT_GE(s, 0);
    EXPECT_LT(s, 86400);
}

struct Cas_date {
    int32_t jour, mois, annee;
    const char *day, *month, *year;
};

void PrintTo(const Cas_date& c, std::ostream* os) {
    *os << "jour " << c.jour << ", mois " << c.mois << ", an " << c.annee;
}

class Dates : public testing::TestWithParam<Cas_date> {};

TEST_P(Dates, TextesEtLabels) {
    const auto& c = GetParam();
    Etat_simulation etat;
    Parametres_vivants p;
    p.Day = c.jour;
    p.Month = c.mois;
    p.Year = c.annee;
    const Textes_date t = Lectures_variables(etat, p);
    EXPECT_EQ(etat.Day_txt + etat.Month_txt + etat.Year_txt, std::string(c.day) + c.month + c.year);
    EXPECT_EQ(t.Label_day, std::string("DAY:") + c.day);
    EXPECT_EQ(t.Label_month, std::string("Month:") + c.month);
    EXPECT_EQ(t.Label_year, std::string("Year:") + c.year);
}

INSTANTIATE_TEST_SUITE_P(Lectures, Dates,
                         testing::Values(Cas_date{15, 9, 4, "15", "09", "04"},
                                         Cas_date{5, 12, 0, "05", "12", "00"},
                                         Cas_date{1, 1, 0, "01", "01", "00"},
                                         Cas_date{31, 10, 99, "31", "10", "99"}));

TEST(Lectures, ValeursVivantesEtPremiersCaracteres) {
    Etat_simulation etat;
    Parametres_vivants p;
    p.V_Horizontale = 100;
    p.V_Verticale = -10;
    p.Route = 123;
    p.Route_10 = 40;
    p.Nb_sat = 7;
    p.HDOP_1 = 1;
    p.HDOP_2 = 2;
    p.texte_trame_valide = "Yes";
    p.texte_mode_indicator = "Not_valid_data";
    Lectures_variables(etat, p);
    EXPECT_EQ(etat.V_Horizontale, 100);
    EXPECT_EQ(etat.V_Verticale, -10);
    EXPECT_EQ(etat.Route, 123);
    EXPECT_EQ(etat.Route_10, 40);
    EXPECT_EQ(etat.Nb_sat, 7);
    EXPECT_EQ(etat.HDOP_1, "1");
    EXPECT_EQ(etat.HDOP_2, "2");
    EXPECT_EQ(etat.trame_valide, "Y");
    EXPECT_EQ(etat.mode_indicator, "N");

    const std::pair<const char*, const char*> modes[] = {
        {"Autonomous", "A"}, {"Autonomus", "A"}, {"Differential", "D"}, {"Estimated", "E"}, {"", ""}};
    for (const auto& [texte, lettre] : modes) {
        p.texte_mode_indicator = texte;
        p.texte_trame_valide = "";
        Lectures_variables(etat, p);
        EXPECT_EQ(etat.mode_indicator, lettre) << texte;
        EXPECT_EQ(etat.trame_valide, "");
    }
}

} // namespace
