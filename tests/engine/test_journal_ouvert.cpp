// The log stays open between lines, yet answers as a file opened by its path at every line would:
// moved away, it is lost; replaced, the new file gets the lines; given back, it is written again;
// made read-only, it is refused.
#include "dossier_temporaire.h"
#include "journal_lu.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

const std::string entete = identification_programme() + " trames_emises,$GPGGA, $GPVTG, $GPRMC\r\n";

class JournalOuvert : public ::testing::Test {
protected:
    Dossier_temporaire dossier{"journal-ouvert"};
    fs::path chemin = dossier / "mesure.txt";
};

} // namespace

TEST_F(JournalOuvert, MovedLogIsLostAndKeepsOnlyWhatWasWrittenBefore) {
    Journal j(chemin.string());
    j.creer();
    j.enregistrement_fichier("$GPGGA,1*CS");
    const fs::path ailleurs = dossier / "ailleurs.txt";
    fs::rename(chemin, ailleurs);
    EXPECT_EQ(message_de(j, "$GPGGA,2*CS"), "Fichier introuvable");
    EXPECT_EQ(contenu(ailleurs), entete + "$GPGGA,1*CS\r\n");
    EXPECT_FALSE(fs::exists(chemin));
}

TEST_F(JournalOuvert, ReplacedLogGetsTheNextLinesAtItsEnd) {
    Journal j(chemin.string());
    j.creer();
    j.enregistrement_fichier("$GPGGA,1*CS");
    const fs::path autre = dossier / "autre.txt";
    std::ofstream(autre, std::ios::binary) << "autre\r\n";
    fs::rename(autre, chemin);
    EXPECT_EQ(message_de(j, "$GPGGA,2*CS"), aucune_erreur);
    j.enregistrement_fichier("$GPGGA,3*CS");
    EXPECT_EQ(contenu(chemin), "autre\r\n$GPGGA,2*CS\r\n$GPGGA,3*CS\r\n");
}

// Deleted, then given back by the operator: the run goes on in the new file, which first says
// what was lost.
TEST_F(JournalOuvert, DeletedLogGivenBackIsWrittenAgainWithWhatWasLost) {
    Journal j(chemin.string());
    j.creer();
    std::vector<Etat_journal> dits;
    j.tolerer_echecs([&](const Etat_journal& e) { dits.push_back(e); });
    j.nouvelle_rafale();
    j.enregistrement_fichier("$GPGGA,1*CS");
    fs::remove(chemin);
    j.nouvelle_rafale();
    j.enregistrement_fichier("$GPGGA,2*CS");
    ASSERT_EQ(dits.size(), 1u);
    EXPECT_TRUE(dits[0].en_echec);
    EXPECT_EQ(dits[0].code, ENOENT);
    EXPECT_FALSE(fs::exists(chemin));
    std::ofstream(chemin, std::ios::binary).flush();
    j.nouvelle_rafale();
    j.enregistrement_fichier("$GPGGA,3*CS");
    ASSERT_EQ(dits.size(), 2u);
    EXPECT_FALSE(dits[1].en_echec);
    EXPECT_EQ(contenu(chemin), "[journal interrompu : 1 ligne perdue]\r\n$GPGGA,3*CS\r\n");
}

// A burst's lines held and written at once: none is seen before the end, all of them after it;
// a burst that cannot be written is lost whole and counted so; untolerated, each line goes at once.
TEST_F(JournalOuvert, BurstLinesGoInOneWriteAndAreLostTogether) {
    Journal j(chemin.string());
    j.creer();
    j.debut_lot();
    j.enregistrement_fichier("$GPGGA,0*CS");
    EXPECT_EQ(contenu(chemin), entete + "$GPGGA,0*CS\r\n");
    std::vector<Etat_journal> dits;
    j.tolerer_echecs([&](const Etat_journal& e) { dits.push_back(e); });
    const auto rafale = [&j](const std::vector<std::string>& lignes) {
        j.nouvelle_rafale();
        j.debut_lot();
        for (const std::string& l : lignes)
            j.enregistrement_fichier(l);
    };
    rafale({"$GPGGA,1*CS", "$GPRMC,1*CS"});
    EXPECT_EQ(contenu(chemin), entete + "$GPGGA,0*CS\r\n");
    j.fin_lot();
    EXPECT_EQ(contenu(chemin), entete + "$GPGGA,0*CS\r\n$GPGGA,1*CS\r\n$GPRMC,1*CS\r\n");
    fs::remove(chemin);
    rafale({"$GPGGA,2*CS", "$GPVTG,2*CS", "$GPRMC,2*CS"});
    j.fin_lot();
    ASSERT_EQ(dits.size(), 1u);
    EXPECT_EQ(dits[0].code, ENOENT);
    std::ofstream(chemin, std::ios::binary).flush();
    rafale({"$GPGGA,3*CS", "$GPRMC,3*CS"});
    j.fin_lot();
    j.fin_lot(); // nothing held: nothing written
    ASSERT_EQ(dits.size(), 2u);
    EXPECT_EQ(dits[1].perdues, 3u);
    EXPECT_EQ(contenu(chemin), "[journal interrompu : 3 lignes perdues]\r\n$GPGGA,3*CS\r\n$GPRMC,3*CS\r\n");
    // Outside a burst, a line goes at once.
    j.enregistrement_fichier("[marque]");
    EXPECT_EQ(contenu(chemin),
              "[journal interrompu : 3 lignes perdues]\r\n$GPGGA,3*CS\r\n$GPRMC,3*CS\r\n[marque]\r\n");
}

TEST_F(JournalOuvert, NewCreationStartsTheFileAgainAndLeavesTheOldOneAlone) {
    Journal j(chemin.string());
    j.creer();
    j.enregistrement_fichier("$GPGGA,1*CS");
    const fs::path ancien = dossier / "ancien.txt";
    fs::rename(chemin, ancien);
    j.creer();
    j.enregistrement_fichier("$GPGGA,2*CS");
    EXPECT_EQ(contenu(chemin), entete + "$GPGGA,2*CS\r\n");
    EXPECT_EQ(contenu(ancien), entete + "$GPGGA,1*CS\r\n");
}

#ifndef _WIN32

namespace {

int descripteurs_ouverts() {
    int n = 0;
    for ([[maybe_unused]] const auto& d : fs::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

} // namespace

TEST_F(JournalOuvert, OneFileOpenWhateverTheCreationsAndNoneOnceGone) {
    const int avant = descripteurs_ouverts();
    {
        Journal j(chemin.string());
        for (int i = 0; i < 20; ++i) {
            j.creer();
            j.enregistrement_fichier("$GPGGA,1*CS");
        }
        fs::remove(chemin);
        EXPECT_EQ(message_de(j, "$GPGGA,2*CS"), "Fichier introuvable");
        j.creer();
        EXPECT_EQ(descripteurs_ouverts(), avant + 1);
        Journal autre = std::move(j);
        autre.enregistrement_fichier("$GPGGA,3*CS");
        EXPECT_EQ(descripteurs_ouverts(), avant + 1);
    }
    EXPECT_EQ(descripteurs_ouverts(), avant);
}

// Made read-only during the run: refused from the next line on, as an opening for writing is.
// Root may write any file: the case runs in a child under an ordinary user's id.
TEST_F(JournalOuvert, LogMadeReadOnlyIsRefusedFromTheNextLine) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int code = 99;
        try {
            if (::geteuid() == 0 && (::chown(dossier.chemin().c_str(), 65534, 65534) != 0 ||
                                     ::setgid(65534) != 0 || ::setuid(65534) != 0))
                ::_exit(2);
            Journal j(chemin.string());
            j.creer();
            j.enregistrement_fichier("$GPGGA,1*CS");
            fs::permissions(chemin, fs::perms::owner_read);
            if (message_de(j, "$GPGGA,2*CS") != "Acc\xE8s refus\xE9")
                ::_exit(3);
            fs::permissions(chemin, fs::perms::owner_read | fs::perms::owner_write);
            if (message_de(j, "$GPGGA,3*CS") != aucune_erreur ||
                contenu(chemin) != entete + "$GPGGA,1*CS\r\n$GPGGA,3*CS\r\n")
                ::_exit(4);
            code = 0;
        } catch (...) {
        }
        ::_exit(code);
    }
    int statut = 0;
    ::waitpid(pid, &statut, 0);
    EXPECT_TRUE(WIFEXITED(statut));
    EXPECT_EQ(WEXITSTATUS(statut), 0);
}

#endif
