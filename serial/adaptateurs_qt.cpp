#include "adaptateurs_qt.h"

#include "comm_port_driver.h"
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

int32_t Port_comm::envoyer(const char* octets, int32_t nombre) {
    return port_.Deposer(octets, nombre);
}

void Port_comm::nouvelle_rafale(bool sautee) {
    par_rafale_ = true;
    a_decider_ = true;
    sautee_ = sautee;
}

Etat_ligne Port_comm::etat_ligne(int32_t) {
    if (port_.perdu())
        return Etat_ligne::perdue;
    if (!port_.connected())
        return Etat_ligne::ferme;
    if (a_decider_ || !par_rafale_) {
        a_decider_ = false;
        retenue_ = !sautee_ && port_.sortieRetenue();
    }
    if (sautee_)
        return Etat_ligne::sautee;
    return retenue_ ? Etat_ligne::bloquee : Etat_ligne::libre;
}
