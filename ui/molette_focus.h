#pragma once
#include <QObject>

class QWidget;

// The mouse wheel changes a field only while it has the keyboard focus; otherwise the wheel
// goes on to the window, which scrolls. A scrolled window must not edit the value that happens
// to pass under the pointer.
class Molette_focus : public QObject {
    Q_OBJECT
public:
    // Also keeps the wheel from giving the field the focus.
    static void installer(QWidget* champ);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    using QObject::QObject;
};
