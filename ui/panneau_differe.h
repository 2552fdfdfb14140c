#pragma once
// The window's transmit pane, drawn after the burst: laying out a line in the widget takes far
// longer than sending it, so the lines of a burst wait here and reach the widget once the
// burst is over (or at the next turn of the event loop), in their order.
#include "panneau_memo.h"

#include <QTimer>

#include <string>
#include <vector>

class Panneau_differe : public Panneau_texte {
public:
    explicit Panneau_differe(QPlainTextEdit& memo);
    int nombre_lignes() const override;
    void effacer() override;
    void ajouter_ligne(const std::string& ligne) override;
    std::string derniere_ligne() const override;
    bool relit_tel_quel(const std::string& ligne) const override;

    // The waiting lines into the widget.
    void vider();

private:
    QPlainTextEdit& widget_;
    Panneau_memo memo_;
    std::vector<std::string> en_attente_;
    QTimer tour_suivant_;
};

// The widget gives back exactly these bytes, as one line of its own: printable ASCII and the
// accented letters of Windows-1252.
bool relue_telle_quelle(const std::string& ligne);
