#include "panneau_differe.h"

#include "windows1252.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

bool relue_telle_quelle(const std::string& ligne) {
    return std::all_of(ligne.begin(), ligne.end(), [](char c) {
        const auto o = static_cast<unsigned char>(c);
        return (o >= 0x20 && o < 0x7F) || o >= 0xC0;
    });
}

Panneau_differe::Panneau_differe(QPlainTextEdit& memo) : widget_(memo), memo_(memo) {
    tour_suivant_.setSingleShot(true);
    tour_suivant_.setInterval(0);
    QObject::connect(&tour_suivant_, &QTimer::timeout, &memo, [this] { vider(); });
}

int Panneau_differe::nombre_lignes() const {
    // Each line waiting becomes one line of its own.
    return memo_.nombre_lignes() + static_cast<int>(en_attente_.size());
}

void Panneau_differe::effacer() {
    en_attente_.clear();
    memo_.effacer();
}

void Panneau_differe::ajouter_ligne(const std::string& ligne) {
    // A line the widget would split or change goes in at once, after those waiting, so that
    // what is read back is the widget's own reading.
    if (!relue_telle_quelle(ligne)) {
        vider();
        memo_.ajouter_ligne(ligne);
        return;
    }
    en_attente_.push_back(ligne);
    if (!tour_suivant_.isActive())
        tour_suivant_.start();
}

bool Panneau_differe::relit_tel_quel(const std::string& ligne) const {
    return relue_telle_quelle(ligne);
}

std::string Panneau_differe::derniere_ligne() const {
    return en_attente_.empty() ? memo_.derniere_ligne() : en_attente_.back();
}

void Panneau_differe::vider() {
    tour_suivant_.stop();
    if (en_attente_.empty())
        return;
    // As many additions of one line each, laid out once.
    QTextCursor curseur = widget_.textCursor();
    curseur.movePosition(QTextCursor::End);
    curseur.beginEditBlock();
    for (const std::string& ligne : std::exchange(en_attente_, {})) {
        if (widget_.document()->lastBlock().length() > 1)
            curseur.insertBlock();
        curseur.insertText(depuis_windows1252(ligne));
    }
    curseur.endEditBlock();
    widget_.setTextCursor(curseur);
}
