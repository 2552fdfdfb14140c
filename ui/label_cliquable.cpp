#include "label_cliquable.h"

#include <QMouseEvent>

void Label_cliquable::mouseReleaseEvent(QMouseEvent* evenement) {
    QLabel::mouseReleaseEvent(evenement);
    if (evenement->button() == Qt::LeftButton && rect().contains(evenement->position().toPoint()))
        emit clic();
}

#include "moc_label_cliquable.cpp"
