#include "label_cliquable.h"

#include <QMouseEvent>

void Label_cliquable::mouseDoubleClickEvent(QMouseEvent* evenement) {
    QLabel::mouseDoubleClickEvent(evenement);
    // A double-click is one click, as on the operator's other desktop controls: one validation.
    if (evenement->button() == Qt::LeftButton)
        double_clic_ = true;
}

void Label_cliquable::mouseReleaseEvent(QMouseEvent* evenement) {
    QLabel::mouseReleaseEvent(evenement);
    if (evenement->button() != Qt::LeftButton)
        return;
    if (double_clic_) {
        double_clic_ = false;
        return;
    }
    if (rect().contains(evenement->position().toPoint()))
        emit clic();
}

#include "moc_label_cliquable.cpp"
