#include "libelle_replie.h"

#include <QResizeEvent>

Libelle_replie::Libelle_replie(QWidget* parent) : QLabel(parent) {
    setWordWrap(true);
}

// The height the text takes at the width it has now; before it has one, Qt's own guess.
QSize Libelle_replie::minimumSizeHint() const {
    QSize taille = QLabel::minimumSizeHint();
    if (width() > 0 && !text().isEmpty())
        taille.setHeight(qMax(taille.height(), heightForWidth(width())));
    return taille;
}

void Libelle_replie::resizeEvent(QResizeEvent* evenement) {
    QLabel::resizeEvent(evenement);
    // A new width may need other lines: the layout asks again, once per change.
    const int hauteur = text().isEmpty() ? 0 : heightForWidth(width());
    if (hauteur != hauteur_demandee_) {
        hauteur_demandee_ = hauteur;
        updateGeometry();
    }
}

#include "moc_libelle_replie.cpp"
