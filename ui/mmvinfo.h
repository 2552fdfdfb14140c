#pragma once
#include <QDialog>

// The about box: identification and the notes on RS232.cfg, in French and English.
// Fixed text only; Escape does not close it, OK does.
class Tinfo : public QDialog {
    Q_OBJECT
public:
    explicit Tinfo(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
};
