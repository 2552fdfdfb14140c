/*
 * Runs whole ticks through the emission path and checks what reaches the pane, the wire and the
 * log. Each tick hands its sentences to Sortie_emission, which passes them to emettre_trame with
 * an in-memory pane, a recording port and a log file in a temporary folder. The clock is fixed at
 * 14:05:09, so the results can be compared byte for byte. The log must be created and the position
 * validated before the first tick, which SetUp does.
 */
#include "cases_trames.h"
#include "dossier_temporaire.h"
#include "emission_trame.h"
#include "erreurs.h"
#include "impression_cas.h"
#include "journal.h"
#include "journal_lu.h"
#include "panneau_memoire.h"
#include "tick.h"
#include "validation.h"

#include <gtest/gtest.h>
#include <ostream>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

class Port_enregistreur : public Port_envoi {
public:
    // Returning the full count reports a complete send, so no sentence is cut short here.
    int32_t envoyer(const char* octets, int32_t nombre) override {
        fil.append(octets, static_cast<size_t>(nombre));
        ++envois;
        return nombre;
    }
    std::string fil;
    int envois = 0;
};

class Sortie_emission : public Sortie_tick {
public:
    Sortie_emission(Panneau_texte& p, Port_envoi& e, Journal& j) : panneau(p), port(e), journal(j) {}
    void afficher(Affichage, const std::string&) override {}
    // The leading :: is needed: inside the class the plain name finds this member, which takes no
    // argument.
    void limiter_panneau() override { ::limiter_panneau(panneau); }
    void emettre(const std::string& trame) override { emettre_trame(trame, panneau, port, journal); }

    Panneau_texte& panneau;
    Port_envoi& port;
    Journal& journal;
    bool cochees[3] = {true, true, true};
};

const std::string GGA = "$GPGGA,140509.00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,*CS";
const std::string VTG = "$GPVTG,0.0,T,0.0,M,0.00,N,0.0,K,A*CS";
const std::string RMC = "$GPRMC,140509.00,A,4528.2066,N,00205.7045,E,0.00,0.0,150904,-1.6,E,A*CS";

class EmissionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Assigning replaces the contents of the same object, so the reference that sortie already
        // holds stays valid.
        journal = Journal((dossier / "mesure.txt").string());
        journal.creer();
        Valider_position(etat, Parametres_init{}, Parametres_vivants{}, horloge);
    }

    // The options are rebuilt from cochees on every call, so a test can change the boxes between
    // two ticks.
    void tick() {
        const Horloge_precise precise = [this] { return Instant_horloge{horloge(), 0}; };
        reponse_au_QLN(etat, trame_courante, precise, sortie, avec_cases(Options_sortie{}, sortie.cochees));
    }

    // Declared first and so destroyed last: the folder outlasts the log object that points into
    // it.
    Dossier_temporaire dossier{"emission"};
    Journal journal;
    Etat_simulation etat;
    std::string trame_courante;
    Horloge horloge = [] { return std::string("14:05:09"); };
    Panneau_memoire panneau;
    Port_enregistreur port;
    Sortie_emission sortie{panneau, port, journal};
};

} // namespace

TEST_F(EmissionTest, TickPutsEachSentenceOnPaneWireAndLogInOrder) {
    tick();
    EXPECT_EQ(panneau.lignes, (std::vector<std::string>{GGA, VTG, RMC}));
    EXPECT_EQ(port.fil, GGA + "\r\n" + VTG + "\r\n" + RMC + "\r\n");
    EXPECT_EQ(port.envois, 9); // sentence, CR and LF in three sends each
    EXPECT_EQ(trame_courante, RMC);
}

// The header written by creer() plus three sentences per tick: 1 + 3 + 3 = 7 lines.
TEST_F(EmissionTest, TwoTicksLeaveSevenLinesInTheLog) {
    tick();
    tick();
    const std::string entete = identification_programme() + " trames_emises,$GPGGA, $GPVTG, $GPRMC\r\n";
    const std::string trois = GGA + "\r\n" + VTG + "\r\n" + RMC + "\r\n";
    EXPECT_EQ(contenu(journal.chemin()), entete + trois + trois);
}

// The wire text accumulates over both ticks, so the second check still begins with the VTG of the
// first.
TEST_F(EmissionTest, OnlyCheckedSentencesAreEmitted) {
    sortie.cochees[0] = false;
    sortie.cochees[2] = false;
    tick();
    EXPECT_EQ(panneau.lignes, std::vector<std::string>{VTG});
    EXPECT_EQ(port.fil, VTG + "\r\n");
    sortie.cochees[0] = true;
    sortie.cochees[1] = false;
    sortie.cochees[2] = true;
    tick();
    EXPECT_EQ(port.fil, VTG + "\r\n" + GGA + "\r\n" + RMC + "\r\n");
}

TEST_F(EmissionTest, SentOnTheWireIsThePaneLineReadBack) {
    struct Panneau_transforme : Panneau_memoire {
        // Changes only what is read back, so the wire gets the brackets while the log keeps the
        // sentence as passed in.
        std::string derniere_ligne() const override { return "<" + lignes.back() + ">"; }
    } transforme;
    emettre_trame("$GPVTG*CS", transforme, port, journal);
    EXPECT_EQ(port.fil, "<$GPVTG*CS>\r\n");
    EXPECT_NE(contenu(journal.chemin()).find("\r\n$GPVTG*CS\r\n"), std::string::npos);
}

struct CasLimite {
    int lignes_avant;
    bool une_case_cochee;
    int lignes_apres;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasLimite.
void PrintTo(const CasLimite& c, std::ostream* os) {
    *os << c.lignes_avant << " lignes, " << (c.une_case_cochee ? "cases cochees" : "aucune case") << ", "
        << c.lignes_apres << " apres";
}

class LimitePanneau : public EmissionTest, public ::testing::WithParamInterface<CasLimite> {};

// The limit applies before the sentences go out: 500 lines stay and become 503, while 501 are
// cleared and become 3. A check before each sentence would turn 500 into 2, clearing at 501 before
// VTG.
TEST_P(LimitePanneau, ClearedOnlyAboveFiveHundredLinesOncePerTick) {
    const CasLimite c = GetParam();
    panneau.lignes.assign(static_cast<size_t>(c.lignes_avant), "ligne");
    for (bool& b : sortie.cochees) {
        b = c.une_case_cochee;
    }
    tick();
    EXPECT_EQ(panneau.nombre_lignes(), c.lignes_apres);
}

INSTANTIATE_TEST_SUITE_P(Cas, LimitePanneau,
                         ::testing::Values(CasLimite{500, true, 503}, CasLimite{501, true, 3},
                                           CasLimite{503, true, 3}, CasLimite{501, false, 0},
                                           CasLimite{500, false, 500}));

// The second pass shows that a failed tick does not block the next one: GGA is shown and sent
// again, then the log fails again without being re-created.
TEST_F(EmissionTest, DeletedLogStopsEachTickAfterItsFirstSentence) {
    fs::remove(journal.chemin());
    for (int n = 1; n <= 2; ++n) {
        try {
            tick();
            FAIL() << "no error";
        } catch (const Erreur_es& e) {
            EXPECT_STREQ(e.what(), "Fichier introuvable");
        }
        // Shown and sent, not logged; VTG and RMC of that tick not emitted.
        EXPECT_EQ(panneau.nombre_lignes(), n);
        EXPECT_EQ(panneau.derniere_ligne(), GGA);
    }
    EXPECT_EQ(port.fil, GGA + "\r\n" + GGA + "\r\n");
    EXPECT_FALSE(fs::exists(journal.chemin()));
}
