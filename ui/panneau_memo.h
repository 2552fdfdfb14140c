#pragma once
// The engine's transmit pane over the window's text widget.
#include "emission.h"

class QPlainTextEdit;

// The transmit pane seen as lines: an empty pane has none, and a trailing empty block left
// by the Enter key is not a line yet (the next line added goes into it). Texts are Windows-1252.
class Panneau_memo : public Panneau_texte {
public:
    explicit Panneau_memo(QPlainTextEdit& memo) : memo_(memo) {}
    int nombre_lignes() const override;
    void effacer() override;
    void ajouter_ligne(const std::string& ligne) override;
    std::string derniere_ligne() const override;

private:
    QPlainTextEdit& memo_;
};
