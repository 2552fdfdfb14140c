#pragma once
// The receive pane's rules applied line by line, without any cut for display: what the receive
// handler's tests, fuzz target and flood probe hold the pane against.
#include "windows1252.h"

#include <QByteArray>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextBlock>

#include <algorithm>
#include <cstddef>

// Chunk by chunk: the pending text starts as the last line; BS removes its last character (never
// a line break), LF is ignored, CR stores it and opens a new line; at the end of the chunk a
// non-empty pending text replaces the last line, an empty one leaves the pane as it is.
class Modele_reception {
public:
    void recevoir(const char* d, size_t n) {
        QString attente = lignes_.isEmpty() ? QString() : lignes_.last();
        const auto ranger = [&] {
            if (lignes_.isEmpty()) {
                lignes_ << attente;
            } else {
                lignes_.last() = attente;
            }
        };
        for (size_t i = 0; i < n; ++i) {
            const auto o = static_cast<unsigned char>(d[i]);
            switch (o) {
            case 8:
                attente.chop(1);
                break;
            case 10:
                break;
            case 13:
                ranger();
                lignes_ << QString();
                attente.clear();
                break;
            default:
                attente += affiche(o);
            }
        }
        if (!attente.isEmpty()) {
            ranger();
        }
    }
    void recevoir(const QByteArray& morceau) {
        recevoir(morceau.constData(), static_cast<size_t>(morceau.size()));
    }

    QString texte() const { return lignes_.join(u'\n'); }

private:
    // Control bytes as their control pictures, the others in Windows-1252.
    static QChar affiche(unsigned char o) {
        if (o < 32 && o != '\t') {
            return QChar(char16_t(0x2400 + o));
        }
        if (o == 127) {
            return QChar(char16_t(0x2421));
        }
        return QChar(caractere_windows1252(o));
    }

    QStringList lignes_;
};

// The pane's longest block, in characters.
inline int plus_long_bloc(const QPlainTextEdit& memo) {
    int n = 0;
    for (QTextBlock b = memo.document()->begin(); b.isValid(); b = b.next()) {
        n = std::max(n, b.length() - 1);
    }
    return n;
}
