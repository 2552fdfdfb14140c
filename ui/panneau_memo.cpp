#include "panneau_memo.h"

#include "windows1252.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

int Panneau_memo::nombre_lignes() const {
    const QTextDocument* document = memo_.document();
    int n = document->blockCount();
    if (document->lastBlock().length() <= 1) // holds only its block separator
        --n;
    return n;
}

void Panneau_memo::effacer() {
    memo_.clear();
}

void Panneau_memo::ajouter_ligne(const std::string& ligne) {
    QTextCursor curseur = memo_.textCursor();
    curseur.movePosition(QTextCursor::End);
    if (memo_.document()->lastBlock().length() > 1)
        curseur.insertBlock();
    curseur.insertText(depuis_windows1252(ligne));
    memo_.setTextCursor(curseur);
}

std::string Panneau_memo::derniere_ligne() const {
    const int n = nombre_lignes();
    if (n == 0)
        return {};
    return vers_windows1252(memo_.document()->findBlockByNumber(n - 1).text());
}
