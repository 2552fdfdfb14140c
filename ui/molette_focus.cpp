#include "molette_focus.h"

#include <QEvent>
#include <QWidget>

void Molette_focus::installer(QWidget* champ) {
    champ->setFocusPolicy(Qt::StrongFocus);
    champ->installEventFilter(new Molette_focus(champ));
}

bool Molette_focus::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() != QEvent::Wheel)
        return false;
    const auto* champ = qobject_cast<QWidget*>(objet);
    if (champ && champ->hasFocus())
        return false;
    // Ignored, so that the parents see it.
    evenement->ignore();
    return true;
}

#include "moc_molette_focus.cpp"
