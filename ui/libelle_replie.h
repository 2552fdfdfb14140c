#pragma once
#include <QLabel>

// A text wrapped over as many lines as its width needs, and asking for that height: a window
// that holds it grows instead of cutting its last lines.
class Libelle_replie : public QLabel {
    Q_OBJECT
public:
    explicit Libelle_replie(QWidget* parent = nullptr);
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* evenement) override;

private:
    int hauteur_demandee_ = -1;
};
