// One burst's log appends (eight lines, as with all seven sentences and two GSV), line by line and
// in one write, against the same lines each opened, sought, written and closed by the path. Runs
// in a temporary folder.
#include "journal.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

const std::string rafale[8] = {
    "$GPGGA,140509.00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,*CS",
    "$GPGSA,A,3,04,05,09,12,,,,,,,,,2.5,1.3,2.1*CS",
    "$GPGSV,2,1,08,04,45,120,42,05,30,045,38,09,60,270,45,12,15,310,30*CS",
    "$GPGSV,2,2,08,14,10,200,25,17,70,090,47,22,25,160,36,25,05,020,20*CS",
    "$GPVTG,0.0,T,0.0,M,0.00,N,0.0,K,A*CS",
    "$GPRMC,140509.00,A,4528.2066,N,00205.7045,E,0.00,0.0,150904,-1.6,E,A*CS",
    "$GPGLL,4528.2066,N,00205.7045,E,140509.00,A,A*CS",
    "$GPZDA,140509.00,15,09,2004,00,00*CS",
};

class Dossier {
public:
    Dossier() {
        std::string modele = (std::filesystem::temp_directory_path() / "bench-journal-XXXXXX").string();
        if (::mkdtemp(modele.data()) == nullptr)
            std::abort();
        chemin_ = modele;
    }
    ~Dossier() { std::filesystem::remove_all(chemin_); }
    std::string fichier() const { return (chemin_ / "mesure.txt").string(); }

private:
    std::filesystem::path chemin_;
};

// The log as it is: the file open, one look at the path and one write a line.
void BM_rafale_journal(benchmark::State& state) {
    const Dossier dossier;
    Journal journal(dossier.fichier());
    journal.creer();
    for (auto _ : state) {
        journal.nouvelle_rafale();
        for (const std::string& ligne : rafale)
            journal.enregistrement_fichier(ligne);
    }
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_rafale_journal)->Unit(benchmark::kMicrosecond);

// The burst as a run writes it: its lines held, then one look at the path and one write.
void BM_rafale_journal_en_lot(benchmark::State& state) {
    const Dossier dossier;
    Journal journal(dossier.fichier());
    journal.creer();
    journal.tolerer_echecs([](const Etat_journal&) { std::abort(); });
    for (auto _ : state) {
        journal.nouvelle_rafale();
        journal.debut_lot();
        for (const std::string& ligne : rafale)
            journal.enregistrement_fichier(ligne);
        journal.fin_lot();
    }
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_rafale_journal_en_lot)->Unit(benchmark::kMicrosecond);

// The reference: every line opened by its path, sought to the end, written and closed.
void BM_rafale_ouverture_par_ligne(benchmark::State& state) {
    const Dossier dossier;
    const std::string chemin = dossier.fichier();
    Journal(chemin).creer();
    for (auto _ : state) {
        for (const std::string& ligne : rafale) {
            const std::string texte = ligne + "\r\n";
            const int fd = ::open(chemin.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd < 0 || ::lseek(fd, 0, SEEK_END) < 0 ||
                ::write(fd, texte.data(), texte.size()) != static_cast<ssize_t>(texte.size()) ||
                ::close(fd) != 0)
                std::abort();
        }
    }
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_rafale_ouverture_par_ligne)->Unit(benchmark::kMicrosecond);

} // namespace
