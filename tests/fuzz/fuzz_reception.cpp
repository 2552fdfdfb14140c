// Receive handler: whatever arrives, in chunks of any size, the pane's lines (its blocks, with
// those that continue a long line joined back) are the bytes decoded by the pane rules, applied
// chunk by chunk, and no block outgrows the display limit.
//
// Each chunk has the pane lay its last block out again, up to reception_bloc_max characters: an
// input is held to morceaux_max chunks, so that 8 KB fed a byte at a time does not cost seconds.
#include "modele_reception.h"
#include "reception.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <cstdint>
#include <cstdlib>

namespace {

QApplication* application = nullptr;

// Enough to cross a block boundary in chunks of 16 bytes, and any boundary in short inputs.
constexpr size_t morceaux_max = 512;

} // namespace

// Fontconfig, under Qt's font database, loses a few blocks of its own when it first matches a
// font: not ours, and LeakSanitizer would end the run on them.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

// Every input builds and frees a whole pane: ASan's default 256 MB of freed memory held back
// kept the process growing to 1 GB. A few inputs' worth still catches a use after free.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    if (taille == 0) {
        return 0;
    }
    // The first byte sets the chunk size, so that chunk boundaries fall anywhere.
    const size_t morceau = size_t{donnees[0]} + 1;
    const uint8_t* d = donnees + 1;
    const size_t n = taille - 1;
    if ((n + morceau - 1) / morceau > morceaux_max) {
        return 0;
    }
    QPlainTextEdit memo;
    Modele_reception attendu;
    for (size_t i = 0; i < n; i += morceau) {
        const size_t m = std::min(morceau, n - i);
        CommPortDriverReceiveData(memo, reinterpret_cast<const char*>(d + i), static_cast<int32_t>(m));
        attendu.recevoir(reinterpret_cast<const char*>(d + i), m);
    }
    if (texte_recu(memo) != attendu.texte() || plus_long_bloc(memo) > reception_bloc_max) {
        std::abort();
    }
    return 0;
}
