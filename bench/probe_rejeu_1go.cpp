// Memory and time probe, run by hand: a log of about 1 GB (the size given in MB otherwise)
// written in the temporary folder, then read epoch by epoch as a replay reads it, then indexed
// for the seeks as the window does. Prints the peak resident memory after writing, after
// reading and after indexing (flat: the reader holds a fixed buffer), and the throughput. The
// file is deleted at the end.
// Usage: probe_rejeu_1go [megabytes]
#include "memoire_status.h"
#include "ouverture_journal.h"
#include "rejeu_journal.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

double secondes_depuis(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// An epoch a second: RMC, GGA, GSA, a proprietary line and a comment now and then.
int64_t ecrire_journal(const std::string& chemin, int64_t octets_voulus) {
    std::FILE* f = std::fopen(chemin.c_str(), "wb");
    if (!f)
        return -1;
    int64_t n = 0;
    for (int64_t i = 0; n < octets_voulus; ++i) {
        const int64_t s = i % 86400;
        const int hh = static_cast<int>(s / 3600), mm = static_cast<int>(s / 60 % 60),
                  ss = static_cast<int>(s % 60);
        n += std::fprintf(f, "$GPRMC,%02d%02d%02d.00,A,4528.2066,N,00205.7045,E,5.0,90.0,311226,,,A*00\r\n",
                          hh, mm, ss);
        n += std::fprintf(
            f, "$GPGGA,%02d%02d%02d.00,4528.2066,N,00205.7045,E,1,08,0.9,10.0,M,47.9,M,,*00\r\n", hh, mm, ss);
        n += std::fprintf(f, "$GPGSA,A,3,05,13,15,18,20,23,,,,,,,1.5,0.9,1.2*00\n");
        n += std::fprintf(f, "$PGRMZ,33,f,3*00\r\n");
        if (i % 100 == 0)
            n += std::fprintf(f, "# %lld\n", static_cast<long long>(i));
    }
    std::fclose(f);
    return n;
}

} // namespace

int main(int argc, char** argv) {
    const int64_t mo = argc > 1 ? std::atoll(argv[1]) : 1000;
    const std::string chemin = (std::filesystem::temp_directory_path() / "probe_rejeu_1go.nmea").string();
    auto t = std::chrono::steady_clock::now();
    const int64_t octets = ecrire_journal(chemin, mo * 1'000'000);
    if (octets < 0) {
        std::fprintf(stderr, "cannot write %s\n", chemin.c_str());
        return 1;
    }
    std::printf("written: %lld bytes in %.1f s, peak RSS %ld kB\n", static_cast<long long>(octets),
                secondes_depuis(t), memoire_ko("VmHWM:"));

    Rejeu_ouvert o = ouvrir_rejeu(chemin, Reglage_rejeu{});
    if (!o.rejeu) {
        std::fprintf(stderr, "refused: %d\n", static_cast<int>(o.refus));
        std::filesystem::remove(chemin);
        return 1;
    }
    t = std::chrono::steady_clock::now();
    int64_t epoques = 0;
    uint64_t lignes = 0;
    while (const auto p = o.rejeu->suivant()) {
        ++epoques;
        lignes += p->epoque.lignes.size();
    }
    const double lecture = secondes_depuis(t);
    std::printf(
        "read: %lld epochs, %llu sentences, %llu lines skipped in %.2f s (%.0f MB/s), peak RSS %ld kB\n",
        static_cast<long long>(epoques), static_cast<unsigned long long>(lignes),
        static_cast<unsigned long long>(o.rejeu->lignes_ignorees()), lecture, octets / 1e6 / lecture,
        memoire_ko("VmHWM:"));

    Rejeu_ouvert encore = ouvrir_rejeu(chemin, Reglage_rejeu{});
    t = std::chrono::steady_clock::now();
    const int64_t total = encore.rejeu->total();
    std::printf("indexed: %lld epochs in %.2f s, peak RSS %ld kB\n", static_cast<long long>(total),
                secondes_depuis(t), memoire_ko("VmHWM:"));
    t = std::chrono::steady_clock::now();
    encore.rejeu->aller_a(total - 1);
    std::printf("seek to the last epoch: %.3f s\n", secondes_depuis(t));
    std::filesystem::remove(chemin);
    return 0;
}
