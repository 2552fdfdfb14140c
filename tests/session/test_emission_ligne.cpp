// The emission against a line that is closed, held back, cut by a give-up, lost or left out by
// its speed rule: every sentence is logged (the line's stops are marked by the session), and a
// held-back line is not written to.
#include "dossier_temporaire.h"
#include "emission_trame.h"
#include "journal.h"
#include "journal_lu.h"
#include "panneau_memoire.h"

#include <gtest/gtest.h>
#include <ostream>

#include <vector>

namespace {

// A line whose state before the sentence, and the outcome of its first send, are set by the test.
class Port_scripte : public Port_envoi {
public:
    int32_t envoyer(const char* octets, int32_t nombre) override {
        if (avant == Etat_ligne::ferme) {
            return 0;
        }
        if (coupe_a >= 0) {
            fil.append(octets, static_cast<size_t>(coupe_a));
            const int32_t r = -coupe_a;
            coupe_a = -1;
            avant = apres;
            return r;
        }
        fil.append(octets, static_cast<size_t>(nombre));
        return nombre;
    }
    Etat_ligne etat_ligne(int32_t) override { return avant; }

    Etat_ligne avant = Etat_ligne::libre;
    int32_t coupe_a = -1; // the first send gives up after this many bytes
    Etat_ligne apres = Etat_ligne::bloquee;
    std::string fil;
};

const std::string VTG = "$GPVTG,0.0,T,0.0,M,0.00,N,0.0,K,A*CS";

struct CasLigne {
    const char* nom;
    Etat_ligne avant;
    int32_t coupe_a;
    Etat_ligne apres;
    std::string fil;
    Issue_emission issue;
};

void PrintTo(const CasLigne& c, std::ostream* os) {
    *os << c.nom;
}

// A log of its own in a temporary folder, removed after the test.
class Journal_temporaire {
protected:
    std::string lignes_du_journal() const {
        const std::string tout = contenu(journal.chemin());
        return tout.substr(tout.find("\r\n") + 2);
    }

    Dossier_temporaire dossier{"emission-ligne"};
    Journal journal{(dossier / "mesure.txt").string()};
};

class EmissionLigne : public ::testing::TestWithParam<CasLigne>, protected Journal_temporaire {
protected:
    void SetUp() override { journal.creer(); }
};

class EmissionLigne_suite : public ::testing::Test, protected Journal_temporaire {
protected:
    void SetUp() override { journal.creer(); }
};

} // namespace

TEST_P(EmissionLigne, EverySentenceIsLoggedWhateverTheLine) {
    const CasLigne c = GetParam();
    Panneau_memoire panneau;
    Port_scripte port;
    port.avant = c.avant;
    port.coupe_a = c.coupe_a;
    port.apres = c.apres;
    std::vector<std::string> autres;
    // No other output open to take it.
    EXPECT_EQ(emettre_trame(VTG, panneau, port, journal,
                            [&](const std::string& l) {
                                autres.push_back(l);
                                return false;
                            }),
              c.issue);
    // The other outputs are held back by nothing the serial line does.
    EXPECT_EQ(autres, std::vector<std::string>{VTG});
    EXPECT_EQ(port.fil, c.fil);
    EXPECT_EQ(lignes_du_journal(), VTG + "\r\n");
    EXPECT_EQ(panneau.lignes, std::vector<std::string>{VTG}); // the pane shows what was composed
}

// Whatever the serial line did, a sentence another output took was emitted: the log has it,
// marked or not, so that what a TCP or virtual-port listener got can be found there.
TEST_P(EmissionLigne, ASentenceAnotherOutputTookIsLogged) {
    const CasLigne c = GetParam();
    for (const bool marquee : {false, true}) {
        Port_scripte port;
        port.avant = c.avant;
        port.coupe_a = c.coupe_a;
        port.apres = c.apres;
        Panneau_memoire panneau;
        journal.creer();
        const auto prise = [](const std::string&) { return true; };
        const Issue_emission issue =
            marquee ? emettre_trame_marquee(VTG, true, VTG + " [cut]", panneau, port, journal, prise)
                    : emettre_trame(VTG, panneau, port, journal, prise);
        EXPECT_EQ(issue, c.issue);
        EXPECT_EQ(port.fil, c.fil);
        EXPECT_EQ(lignes_du_journal(), (marquee ? VTG + " [cut]" : VTG) + "\r\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, EmissionLigne,
    ::testing::Values(
        CasLigne{"libre", Etat_ligne::libre, -1, Etat_ligne::libre, VTG + "\r\n", Issue_emission::envoyee},
        CasLigne{"ferme", Etat_ligne::ferme, -1, Etat_ligne::ferme, "", Issue_emission::sans_port},
        CasLigne{"bloquee", Etat_ligne::bloquee, -1, Etat_ligne::bloquee, "", Issue_emission::retenue},
        CasLigne{"perdue", Etat_ligne::perdue, -1, Etat_ligne::perdue, "", Issue_emission::perdue},
        CasLigne{"sautee", Etat_ligne::sautee, -1, Etat_ligne::sautee, "", Issue_emission::sautee},
        // A give-up part-way (a line that does not keep the rest): the cut sentence gets no CR LF.
        CasLigne{"abandon", Etat_ligne::libre, 7, Etat_ligne::bloquee, "$GPVTG,", Issue_emission::retenue},
        CasLigne{"perdue_pendant", Etat_ligne::libre, 0, Etat_ligne::perdue, "", Issue_emission::perdue}),
    [](const ::testing::TestParamInfo<CasLigne>& i) { return std::string(i.param.nom); });

// Once the queue has drained, the sentence after a cut one stands on a line of its own: the
// listener loses the cut sentence only, not the next one glued to it.
TEST_F(EmissionLigne_suite, TheSentenceAfterACutOneStartsOnANewLine) {
    Panneau_memoire panneau;
    Port_scripte port;
    port.coupe_a = 7;
    EXPECT_EQ(emettre_trame(VTG, panneau, port, journal), Issue_emission::retenue);
    port.avant = Etat_ligne::libre; // drained
    EXPECT_EQ(emettre_trame(VTG, panneau, port, journal), Issue_emission::envoyee);
    EXPECT_EQ(emettre_trame(VTG, panneau, port, journal), Issue_emission::envoyee);
    EXPECT_EQ(port.fil, "$GPVTG,\r\n" + VTG + "\r\n" + VTG + "\r\n");
    EXPECT_EQ(lignes_du_journal(), VTG + "\r\n" + VTG + "\r\n" + VTG + "\r\n");
}

TEST(SuiviLigne, StatusTextOnlyWhenTheLineChanges) {
    Suivi_ligne s;
    EXPECT_EQ(s.apres(Issue_emission::envoyee), "");
    EXPECT_EQ(s.apres(Issue_emission::retenue), "Port s\xE9rie bloqu\xE9");
    EXPECT_EQ(s.apres(Issue_emission::retenue), "");
    EXPECT_EQ(s.apres(Issue_emission::envoyee), "Port s\xE9rie ouvert");
    EXPECT_EQ(s.apres(Issue_emission::perdue), "Port s\xE9rie perdu");
    // No port after a failed reconnection: the port step's own text stays.
    EXPECT_EQ(s.apres(Issue_emission::sans_port), "");
    EXPECT_EQ(s.apres(Issue_emission::envoyee), "");
}

// The log's marked line at the same changes, the speed rule's bursts left aside.
TEST(SuiviLigne, MarkedLogLineWhereTheLineStopsAndResumes) {
    Suivi_ligne s;
    const auto suivre = [&s](Issue_emission issue) {
        const std::string marque = s.marque(issue, "COM1");
        s.apres(issue);
        return marque;
    };
    EXPECT_EQ(suivre(Issue_emission::envoyee), "");
    EXPECT_EQ(suivre(Issue_emission::sautee), "");
    EXPECT_EQ(suivre(Issue_emission::retenue), "[sortie COM1 bloqu\xE9"
                                               "e]");
    EXPECT_EQ(suivre(Issue_emission::retenue), "");
    EXPECT_EQ(suivre(Issue_emission::sautee), "");
    EXPECT_EQ(suivre(Issue_emission::envoyee), "[sortie COM1 reprise]");
    EXPECT_EQ(suivre(Issue_emission::perdue), "[sortie COM1 perdue]");
    EXPECT_EQ(suivre(Issue_emission::envoyee), "[sortie COM1 reprise]");
}
