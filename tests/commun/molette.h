#pragma once
// A turn of the mouse wheel over a widget, handed to Qt as the window system hands it: Qt then
// gives the focus by the focus policy and passes an ignored turn on to the parents, as it does
// for the real mouse (an event sent to the widget directly does neither).
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

// `crans` notches; negative turns towards the user (scrolls down, steps down).
inline void tourner_molette(QWidget* cible, int crans) {
    QWidget* fenetre = cible->window();
    const QPoint local = cible->mapTo(fenetre, cible->rect().center());
    QWindowSystemInterface::handleWheelEvent(fenetre->windowHandle(), QPointF(local),
                                             QPointF(fenetre->mapToGlobal(local)), QPoint(),
                                             QPoint(0, 120 * crans));
    QWindowSystemInterface::flushWindowSystemEvents();
    QCoreApplication::processEvents();
}
