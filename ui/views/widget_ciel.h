#pragma once
// The sky plot and its SNR bars in a widget.
#include "modele_ciel.h"

#include <QImage>
#include <QWidget>

class Widget_ciel : public QWidget {
public:
    explicit Widget_ciel(const Modele_ciel& modele, QWidget* parent = nullptr);
    QImage image() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const Modele_ciel& modele_;
};
