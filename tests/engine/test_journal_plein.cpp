// A log line goes in whole or not at all when the disk fills or the file size limit is hit.
// Each case runs in a forked child, which alone gets the limit or the private mount.
#include "dossier_temporaire.h"
#include "journal_lu.h"
#include "outil_requis.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <vector>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int code_ignore = 77;

const std::string entete = identification_programme() + " trames_emises,$GPGGA, $GPVTG, $GPRMC\r\n";
const std::string GGA = "$GPGGA,140509.00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,*CS";
const std::string RMC = "$GPRMC,140509.00,A,4528.2066,N,00205.7045,E,0.00,0.0,150904,-1.6,E,A*CS";

class JournalPlein : public ::testing::Test {
protected:
    // Runs `corps` in a child; its return value is the exit code (0 = passed).
    template <class Corps> int dans_un_enfant(Corps corps) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            int code = 99;
            try {
                code = corps();
            } catch (...) {
            }
            ::_exit(code);
        }
        int statut = 0;
        ::waitpid(pid, &statut, 0);
        return WIFEXITED(statut) ? WEXITSTATUS(statut) : 100 + WTERMSIG(statut);
    }

    // In the child: a 64 KiB disk on `point`, in a private mount namespace so that nothing is
    // seen by, or left to, the rest of the machine. False where the machine allows none.
    static bool petit_disque_prive(const fs::path& point) {
        return ::unshare(CLONE_NEWNS) == 0 &&
               ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               ::mount("tmpfs", point.c_str(), "tmpfs", 0, "size=64k") == 0;
    }

    Dossier_temporaire dossier{"journal-plein"};
};

} // namespace

TEST_F(JournalPlein, FileSizeLimitCutsTheLogBackToItsLastWholeLine) {
    const fs::path chemin = dossier / "mesure.txt";
    const int code = dans_un_enfant([&] {
        Journal j(chemin.string());
        j.creer();
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit avant{};
        ::getrlimit(RLIMIT_FSIZE, &avant);
        // Room for one line and part of the next.
        rlimit limite = avant;
        limite.rlim_cur = entete.size() + GGA.size() + 2 + 30;
        if (::setrlimit(RLIMIT_FSIZE, &limite) != 0) {
            return 2;
        }
        if (message_de(j, GGA) != aucune_erreur) {
            return 3;
        }
        if (message_de(j, RMC) == aucune_erreur) {
            return 4;
        }
        if (contenu(chemin) != entete + GGA + "\r\n") {
            return 5;
        }
        // Room again: the next line starts a line of its own.
        ::setrlimit(RLIMIT_FSIZE, &avant);
        if (message_de(j, RMC) != aucune_erreur || contenu(chemin) != entete + GGA + "\r\n" + RMC + "\r\n") {
            return 6;
        }
        return 0;
    });
    EXPECT_EQ(code, 0);
}

TEST_F(JournalPlein, FullTmpfsKeepsOnlyWholeLinesAndSaysDisquePlein) {
    const fs::path point = dossier / "petit";
    fs::create_directories(point);
    const int code = dans_un_enfant([&] {
        if (!petit_disque_prive(point)) {
            return code_ignore;
        }
        const fs::path bourre = point / "bourre";
        std::ofstream(bourre, std::ios::binary) << std::string(16 * 1024, 'x');
        Journal j((point / "mesure.txt").string());
        j.creer();
        std::string message = aucune_erreur;
        for (int i = 0; i < 10000 && message == aucune_erreur; ++i) {
            message = message_de(j, GGA);
        }
        if (message != "Disque plein") {
            return 2;
        }
        const std::string plein = contenu(j.chemin());
        const size_t ligne = GGA.size() + 2;
        if ((plein.size() - entete.size()) % ligne != 0 || plein.substr(plein.size() - 2) != "\r\n") {
            return 3;
        }
        fs::remove(bourre);
        if (message_de(j, RMC) != aucune_erreur || contenu(j.chemin()) != plein + RMC + "\r\n") {
            return 4;
        }
        return 0;
    });
    if (code == code_ignore) {
        SAUTER_OU_ECHOUER_GTEST("no private tmpfs mount here");
    }
    EXPECT_EQ(code, 0);
}

// A run that goes on without its log: the full disk is told once, the lines of each burst are
// tried once a burst, and the first that fits after the room comes back is preceded by a line
// saying how many were lost.
TEST_F(JournalPlein, ATolerantLogTellsOnceTriesAtEachBurstAndSaysWhatWasLost) {
    const fs::path point = dossier / "petit";
    fs::create_directories(point);
    const int code = dans_un_enfant([&] {
        if (!petit_disque_prive(point)) {
            return code_ignore;
        }
        Journal j((point / "mesure.txt").string());
        j.creer();
        std::vector<Etat_journal> dits;
        j.tolerer_echecs([&](const Etat_journal& e) { dits.push_back(e); });
        const fs::path bourre = point / "bourre";
        std::ofstream(bourre, std::ios::binary) << std::string(16 * 1024, 'x');
        // Bursts of three until the disk is full, then two more.
        uint64_t appels = 0, echec_a = 0;
        for (int rafale = 0, apres = 0; rafale < 10000 && apres < 2; ++rafale) {
            apres += dits.empty() ? 0 : 1;
            j.nouvelle_rafale();
            for (int i = 0; i < 3; ++i) {
                j.enregistrement_fichier(GGA); // never throws
                ++appels;
                if (echec_a == 0 && !dits.empty()) {
                    echec_a = appels;
                }
            }
        }
        if (dits.size() != 1 || !dits[0].en_echec || dits[0].code != ENOSPC || !j.a_echoue()) {
            return 2;
        }
        const std::string plein = contenu(j.chemin());
        fs::remove(bourre);
        j.enregistrement_fichier(RMC); // same burst: not tried again
        j.nouvelle_rafale();
        j.enregistrement_fichier(RMC);
        const uint64_t perdues = appels - echec_a + 1 + 1;
        if (dits.size() != 2 || dits[1].en_echec || dits[1].perdues != perdues) {
            return 3;
        }
        if (contenu(j.chemin()) != plein + "[journal interrompu : " + std::to_string(perdues) +
                                       " lignes perdues]\r\n" + RMC + "\r\n") {
            return 4;
        }
        return 0;
    });
    if (code == code_ignore) {
        SAUTER_OU_ECHOUER_GTEST("no private tmpfs mount here");
    }
    EXPECT_EQ(code, 0);
}
