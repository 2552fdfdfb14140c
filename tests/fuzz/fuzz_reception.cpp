// Receive handler: whatever arrives, in chunks of any size, the pane's lines (its blocks, with
// those that continue a long line joined back) are the bytes decoded by the pane rules, applied
// chunk by chunk, and no block outgrows the display limit.
#include "modele_reception.h"
#include "reception.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <cstdint>
#include <cstdlib>

namespace {

QApplication* application = nullptr;

} // namespace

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
