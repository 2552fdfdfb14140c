// Receive handler: whatever arrives, in chunks of any size, the pane's lines (its blocks, with
// those that continue a long line joined back) are the bytes decoded by the pane rules, applied
// chunk by chunk, and no block outgrows the display limit.
#include "reception.h"
#include "windows1252.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <cstdint>
#include <cstdlib>

namespace {

QApplication* application = nullptr;

QChar affiche(unsigned char o) {
    if (o < 32 && o != '\t') {
        return QChar(char16_t(0x2400 + o));
    }
    if (o == 127) {
        return QChar(char16_t(0x2421));
    }
    return QChar(caractere_windows1252(o));
}

// The pane rules, chunk by chunk: the pending text starts as the last line; BS removes its
// last character (never a line break), LF is ignored, CR stores it and opens a new line; at
// the end of the chunk a non-empty pending text replaces the last line, an empty one leaves
// the pane as it is.
void appliquer(QStringList& lignes, const uint8_t* d, size_t n) {
    QString attente = lignes.isEmpty() ? QString() : lignes.last();
    const auto ranger = [&] {
        if (lignes.isEmpty()) {
            lignes << attente;
        } else {
            lignes.last() = attente;
        }
    };
    for (size_t i = 0; i < n; ++i) {
        switch (d[i]) {
        case 8:
            attente.chop(1);
            break;
        case 10:
            break;
        case 13:
            ranger();
            lignes << QString();
            attente.clear();
            break;
        default:
            attente += affiche(d[i]);
        }
    }
    if (!attente.isEmpty()) {
        ranger();
    }
}

bool blocs_courts(const QPlainTextEdit& memo) {
    for (QTextBlock b = memo.document()->firstBlock(); b.isValid(); b = b.next()) {
        if (b.length() - 1 > reception_bloc_max) {
            return false;
        }
    }
    return true;
}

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
    QStringList attendu;
    for (size_t i = 0; i < n; i += morceau) {
        const size_t m = std::min(morceau, n - i);
        CommPortDriverReceiveData(memo, reinterpret_cast<const char*>(d + i), static_cast<int32_t>(m));
        appliquer(attendu, d + i, m);
    }
    if (texte_recu(memo) != attendu.join(u'\n') || !blocs_courts(memo)) {
        std::abort();
    }
    return 0;
}
