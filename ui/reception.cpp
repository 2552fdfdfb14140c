#include "reception.h"

#include "windows1252.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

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

// Marks a block that continues the line of the block before it.
constexpr int propriete_suite = QTextFormat::UserProperty;

bool est_suite(const QTextBlock& bloc) {
    return bloc.blockFormat().boolProperty(propriete_suite);
}

} // namespace

void preparer_reception(QPlainTextEdit& RXMemo) {
    // An undo history of every chunk would double the pane's memory. The line limit is kept by
    // the handler: the pane's own (maximumBlockCount) lays out every line it removes.
    RXMemo.setUndoRedoEnabled(false);
}

// The line being received lives in the pane's last block, or in its last blocks when it is
// longer than reception_bloc_max. Its kept part ends `garde` characters into block `bloc`:
// what follows is replaced, at a CR and at the end of the chunk, by what this chunk added, cut
// into blocks of at most reception_bloc_max characters. Only the end of the pane is touched,
// so the cost depends neither on the pane's size nor on the length of that line.
void CommPortDriverReceiveData(QPlainTextEdit& RXMemo, const char* DataPtr, int32_t DataSize) {
    if (DataPtr == nullptr || DataSize <= 0) {
        return;
    }
    QTextDocument& doc = *RXMemo.document();
    QScrollBar& defilement = *RXMemo.verticalScrollBar();
    const bool suivre = defilement.value() == defilement.maximum();

    QTextCursor curseur(&doc);
    QTextBlock bloc = doc.lastBlock();
    int garde = bloc.length() - 1;
    QString ajout;
    ajout.reserve(DataSize);
    QTextBlockFormat format_suite;
    format_suite.setProperty(propriete_suite, true);

    // With nothing kept in a continuation block, the kept part ends where the block before
    // it ends: a line cut for display reads on as if it had never been cut.
    const auto remonter = [&] {
        while (garde == 0 && ajout.isEmpty() && est_suite(bloc) && bloc.previous().isValid()) {
            bloc = bloc.previous();
            garde = bloc.length() - 1;
        }
    };
    const auto ecrire_derniere_ligne = [&] {
        const int fin = doc.characterCount() - 1;
        const int debut = bloc.position() + garde;
        if (debut == fin && ajout.isEmpty()) {
            return;
        }
        curseur.setPosition(debut);
        curseur.setPosition(fin, QTextCursor::KeepAnchor);
        curseur.removeSelectedText();
        qsizetype fait = 0;
        int place = reception_bloc_max - garde;
        while (fait < ajout.size()) {
            if (place <= 0) {
                curseur.insertBlock(format_suite);
                place = reception_bloc_max;
            }
            const qsizetype n = std::min<qsizetype>(place, ajout.size() - fait);
            curseur.insertText(ajout.mid(fait, n));
            fait += n;
            place -= static_cast<int>(n);
        }
        bloc = doc.lastBlock();
        garde = bloc.length() - 1;
        ajout.clear();
    };

    curseur.beginEditBlock();
    remonter();
    for (int32_t i = 0; i < DataSize; ++i) {
        const auto octet = static_cast<unsigned char>(DataPtr[i]);
        switch (octet) {
        case 8:
            if (!ajout.isEmpty()) {
                ajout.chop(1);
            } else if (garde > 0) {
                const int debut = bloc.position();
                --garde;
                // Text typed by the operator may hold a surrogate pair: remove it whole.
                if (garde > 0 && doc.characterAt(debut + garde).isLowSurrogate() &&
                    doc.characterAt(debut + garde - 1).isHighSurrogate()) {
                    --garde;
                }
            }
            remonter();
            break;
        case 10:
            break;
        case 13:
            ecrire_derniere_ligne();
            // Not movePosition: it lays out the block it leaves.
            curseur.setPosition(doc.characterCount() - 1);
            curseur.insertBlock(QTextBlockFormat());
            bloc = doc.lastBlock();
            garde = 0;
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

    // The oldest lines go, whole. An edit of its own: one edit at both ends of the pane would
    // have every line of it laid out again.
    QTextBlock premier_garde = doc.findBlockByNumber(std::max(0, doc.blockCount() - reception_lignes_max));
    while (doc.characterCount() - premier_garde.position() > reception_caracteres_max &&
           premier_garde.next().isValid())
        premier_garde = premier_garde.next();
    if (premier_garde.position() > 0) {
        curseur.beginEditBlock();
        curseur.setPosition(0);
        curseur.setPosition(premier_garde.position(), QTextCursor::KeepAnchor);
        curseur.removeSelectedText();
        curseur.endEditBlock();
    }

    if (suivre) {
        defilement.setValue(defilement.maximum());
    }
    RXMemo.viewport()->repaint();
}

QString texte_recu(const QPlainTextEdit& RXMemo) {
    const QTextDocument& doc = *RXMemo.document();
    QString texte;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b != doc.begin() && !est_suite(b)) {
            texte += u'\n';
        }
        texte += b.text();
    }
    return texte;
}
