#include "etat_simulation.h"
#include "impression_cas.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct CasCombo {
    std::string texte, champ;
};

void PrintTo(const CasCombo& c, std::ostream* os) {
    *os << texte_lisible(c.texte) << " -> " << texte_lisible(c.champ);
}

class ChampCombo : public ::testing::TestWithParam<CasCombo> {};

} // namespace

TEST_P(ChampCombo, ReservedOrLineEndingFirstCharacterGivesAnEmptyField) {
    const CasCombo c = GetParam();
    Etat_simulation etat;
    Parametres_vivants p;
    p.texte_mode_indicator = c.texte;
    p.texte_trame_valide = c.texte;
    Lectures_variables(etat, p);
    EXPECT_EQ(etat.mode_indicator, c.champ);
    EXPECT_EQ(etat.trame_valide, c.champ);
}

INSTANTIATE_TEST_SUITE_P(Cas, ChampCombo,
                         ::testing::Values(CasCombo{"\rX", ""}, CasCombo{"\nX", ""}, CasCombo{"$", ""},
                                           CasCombo{"*CS", ""}, CasCombo{",", ""}, CasCombo{"!", ""},
                                           CasCombo{"\\", ""}, CasCombo{"^", ""}, CasCombo{"~", ""},
                                           CasCombo{std::string(1, '\0'), ""}, CasCombo{"\x1F", ""},
                                           CasCombo{"\x7F", ""}, CasCombo{"\t", ""}, CasCombo{"", ""},
                                           CasCombo{"Autonomous", "A"}, CasCombo{"Differential", "D"},
                                           CasCombo{" A", " "}, CasCombo{"\xE9t\xE9", "\xE9"},
                                           CasCombo{"Y", "Y"}));
