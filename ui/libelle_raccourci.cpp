#include "libelle_raccourci.h"

Libelle_raccourci::Libelle_raccourci(int caracteres_min, QWidget* parent)
    : QLabel(parent), caracteres_min_(caracteres_min) {}

void Libelle_raccourci::definir(const QString& texte) {
    if (texte == complet_)
        return;
    complet_ = texte;
    raccourcir();
    updateGeometry();
}

int Libelle_raccourci::largeur_complete() const {
    const QMargins m = contentsMargins();
    return fontMetrics().horizontalAdvance(complet_) + 2 * margin() + m.left() + m.right() + 4;
}

// Measured on the whole text, not the shortened one, so the layout does not chase its own tail.
QSize Libelle_raccourci::sizeHint() const {
    return {largeur_complete(), QLabel::sizeHint().height()};
}

QSize Libelle_raccourci::minimumSizeHint() const {
    return {qMin(largeur_complete(), caracteres_min_ * fontMetrics().averageCharWidth()),
            QLabel::minimumSizeHint().height()};
}

void Libelle_raccourci::resizeEvent(QResizeEvent* evenement) {
    QLabel::resizeEvent(evenement);
    raccourcir();
}

void Libelle_raccourci::raccourcir() {
    const int place = contentsRect().width() - 2 * margin();
    const QString montre = fontMetrics().elidedText(complet_, Qt::ElideRight, qMax(place, 0));
    setText(montre);
    setToolTip(montre == complet_ ? QString() : complet_);
}

#include "moc_libelle_raccourci.cpp"
