#pragma once
#include "langue_texte.h"

#include <QLabel>

// A folder shown after a caption, whole when it fits, cut in the middle otherwise (its end is
// what tells folders apart); the tooltip keeps it whole. A long path never widens the window.
class Libelle_chemin : public QLabel {
    Q_OBJECT
public:
    Libelle_chemin(Texte_fr_en legende, const QString& chemin, QWidget* parent = nullptr);
    QString texte_complet() const { return complet_; }
    // The caption again, in the language of the texts now.
    void relire_legende();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* evenement) override;

private:
    void raccourcir();
    Texte_fr_en legende_;
    QString chemin_;
    QString complet_;
};
