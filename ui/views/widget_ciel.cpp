#include "widget_ciel.h"

#include "dessin_ciel.h"

#include <QPainter>

Widget_ciel::Widget_ciel(const Modele_ciel& modele, QWidget* parent) : QWidget(parent), modele_(modele) {
    setMinimumSize(240, 240);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage Widget_ciel::image() const {
    return image_ciel(modele_, std::max(1, width()), std::max(1, height()));
}

void Widget_ciel::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    dessiner_ciel(peintre, modele_, width(), height());
}
