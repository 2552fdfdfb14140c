#include "dossier_temporaire.h"
#include "erreurs.h"
#include "journal.h"
#include "journal_lu.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class JournalTest : public ::testing::Test {
protected:
    Dossier_temporaire dossier{"journal"};
    fs::path chemin = dossier / "mesure.txt";
};

const std::string entete = identification_programme() + " trames_emises,$GPGGA, $GPVTG, $GPRMC\r\n";

} // namespace

TEST_F(JournalTest, CreationReplacesTheFileWithTheHeaderLine) {
    std::ofstream(chemin, std::ios::binary) << "ancien contenu\r\nsur deux lignes\r\n";
    Journal j(chemin.string());
    j.creer();
    EXPECT_EQ(contenu(chemin), entete);
    EXPECT_EQ(identification_programme().find_first_of("\r\n"), std::string::npos);
    EXPECT_FALSE(identification_programme().empty());
}

TEST_F(JournalTest, EachAppendAddsOneCrLfLineAndClosesTheFile) {
    Journal j(chemin.string());
    j.creer();
    j.enregistrement_fichier("$GPGGA,1*CS");
    // Closed between writes: another program reads every line emitted so far.
    EXPECT_EQ(contenu(chemin), entete + "$GPGGA,1*CS\r\n");
    j.enregistrement_fichier("$GPVTG,\xB0*CS");
    EXPECT_EQ(contenu(chemin), entete + "$GPGGA,1*CS\r\n$GPVTG,\xB0*CS\r\n");
}

TEST_F(JournalTest, DeletedLogIsReportedAndNeverRecreated) {
    Journal j(chemin.string());
    j.creer();
    fs::remove(chemin);
    EXPECT_EQ(message_de(j, "$GPGGA*CS"), "Fichier introuvable");
    EXPECT_FALSE(fs::exists(chemin));
}

TEST_F(JournalTest, FullDiskIsReported) {
    // Writes to /dev/full fail with ENOSPC; buffered output shows it at close.
    Journal j("/dev/full");
    EXPECT_EQ(message_de(j, "$GPGGA*CS"), "Disque plein");
    EXPECT_THROW(j.creer(), Erreur_es);
}

TEST_F(JournalTest, CreationInAMissingFolderIsReported) {
    Journal j((dossier / "absent" / "mesure.txt").string());
    try {
        j.creer();
        FAIL() << "no error";
    } catch (const Erreur_es& e) {
        EXPECT_STREQ(e.what(), "Fichier introuvable");
    }
}

TEST_F(JournalTest, LogReplacedByAFolderGivesTheErrorNumber) {
    fs::create_directory(chemin);
    Journal j(chemin.string());
    EXPECT_EQ(message_de(j, "$GPGGA*CS"), "Erreur d'E/S " + std::to_string(EISDIR));
}

TEST(TexteErreurEs, FrenchTextsInWindows1252) {
    EXPECT_EQ(texte_erreur_es(ENOENT), "Fichier introuvable");
    EXPECT_EQ(texte_erreur_es(EACCES), "Acc\xE8s refus\xE9");
    EXPECT_EQ(texte_erreur_es(EPERM), "Acc\xE8s refus\xE9");
    EXPECT_EQ(texte_erreur_es(ENOSPC), "Disque plein");
    EXPECT_EQ(texte_erreur_es(EIO), "Erreur d'E/S " + std::to_string(EIO));
}
