#pragma once
#include <QLabel>

// A label whose click the window uses (the current-time display validates).
class Label_cliquable : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clic();

protected:
    void mouseReleaseEvent(QMouseEvent* evenement) override;
};
