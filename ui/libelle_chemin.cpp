#include "libelle_chemin.h"

#include <QDir>

Libelle_chemin::Libelle_chemin(Texte_fr_en legende, const QString& chemin, QWidget* parent)
    : QLabel(parent), legende_(legende), chemin_(QDir::toNativeSeparators(chemin)) {
    setToolTip(chemin_);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    relire_legende();
}

void Libelle_chemin::relire_legende() {
    complet_ = legende_.texte() + chemin_;
    updateGeometry();
    raccourcir();
}

// Measured on the whole text, not the shortened one, so the layout does not chase its own tail.
QSize Libelle_chemin::sizeHint() const {
    return {fontMetrics().horizontalAdvance(complet_) + 2 * margin() + 4, QLabel::sizeHint().height()};
}

QSize Libelle_chemin::minimumSizeHint() const {
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")) * 3, QLabel::minimumSizeHint().height()};
}

void Libelle_chemin::resizeEvent(QResizeEvent* evenement) {
    QLabel::resizeEvent(evenement);
    raccourcir();
}

void Libelle_chemin::raccourcir() {
    const int place = contentsRect().width() - 2 * margin();
    setText(place > 0 ? fontMetrics().elidedText(complet_, Qt::ElideMiddle, place) : complet_);
}

#include "moc_libelle_chemin.cpp"
