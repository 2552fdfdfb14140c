#include "reception.h"

#include "windows1252.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Control bytes other than BS, LF and CR are shown as their control pictures, so that NUL
// and the like stay visible and the document never holds a raw NUL.
QChar caractere_affiche(unsigned char octet) {
    if (octet < 32 && octet != '\t') {
        return QChar(char16_t(0x2400 + octet));
    }
    if (octet == 127) {
        return QChar(char16_t(0x2421));
    }
    return QChar(caractere_windows1252(octet));
}

} // namespace

// The line being received lives in the pane's last block. Only that block is touched: the
// kept part of its text (`garde` characters) plus what this chunk added, so the cost does not
// depend on the pane's size nor on the length of that line.
void CommPortDriverReceiveData(QPlainTextEdit& RXMemo, const char* DataPtr, int32_t DataSize) {
    if (DataPtr == nullptr || DataSize <= 0) {
        return;
    }
    QTextDocument& doc = *RXMemo.document();
    QScrollBar& defilement = *RXMemo.verticalScrollBar();
    const bool suivre = defilement.value() == defilement.maximum();

    QTextCursor curseur(&doc);
    int garde = doc.lastBlock().length() - 1;
    QString ajout;
    ajout.reserve(DataSize);

    const auto ecrire_derniere_ligne = [&] {
        const QTextBlock bloc = doc.lastBlock();
        const int longueur = bloc.length() - 1;
        if (garde == longueur && ajout.isEmpty()) {
            return;
        }
        curseur.setPosition(bloc.position() + garde);
        curseur.setPosition(bloc.position() + longueur, QTextCursor::KeepAnchor);
        curseur.insertText(ajout);
    };

    curseur.beginEditBlock();
    for (int32_t i = 0; i < DataSize; ++i) {
        const auto octet = static_cast<unsigned char>(DataPtr[i]);
        switch (octet) {
        case 8:
            if (!ajout.isEmpty()) {
                ajout.chop(1);
            } else if (garde > 0) {
                const int debut = doc.lastBlock().position();
                --garde;
                // Text typed by the operator may hold a surrogate pair: remove it whole.
                if (garde > 0 && doc.characterAt(debut + garde).isLowSurrogate() &&
                    doc.characterAt(debut + garde - 1).isHighSurrogate()) {
                    --garde;
                }
            }
            break;
        case 10:
            break;
        case 13:
            ecrire_derniere_ligne();
            curseur.movePosition(QTextCursor::End);
            curseur.insertBlock();
            garde = 0;
            ajout.clear();
            break;
        default:
            ajout.append(caractere_affiche(octet));
            break;
        }
    }
    // An empty pending line leaves the pane as it is (a lone backspace shows nothing).
    if (garde > 0 || !ajout.isEmpty()) {
        ecrire_derniere_ligne();
    }
    curseur.endEditBlock();

    if (suivre) {
        defilement.setValue(defilement.maximum());
    }
    RXMemo.viewport()->repaint();
}
