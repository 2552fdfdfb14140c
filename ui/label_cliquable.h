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
    void mouseDoubleClickEvent(QMouseEvent* evenement) override;
    void mouseReleaseEvent(QMouseEvent* evenement) override;

private:
    bool double_clic_ = false; // the press under way is the second of a double-click
};
