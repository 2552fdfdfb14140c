#include "widget_carte.h"

#include "dessin_carte.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace {
constexpr double pas_zoom = 1.25; // a notch of the wheel, a key press
constexpr double pas_fleche = 60; // pixels an arrow key moves the map
} // namespace

Widget_carte::Widget_carte(const Modele_carte& modele, QWidget* parent)
    : QWidget(parent), modele_(modele), vue_(640, 480) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumSize(200, 150);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Widget_carte::suivre(bool oui) {
    if (oui == suivre_)
        return;
    suivre_ = oui;
    update();
    emit suivi_change(oui);
}

void Widget_carte::tout_voir() {
    suivre(false);
    vue_.redimensionner(width(), height());
    if (const auto e = modele_.emprise())
        vue_.ajuster(*e);
    place_ = true;
    update();
}

void Widget_carte::preparer() {
    vue_.redimensionner(width(), height());
    if (!place_) {
        if (const auto e = modele_.emprise()) {
            vue_.ajuster(*e);
            // A lone fix gets a street's scale, not a pixel's.
            vue_.definir_echelle(std::max(vue_.echelle(), 2.0));
            place_ = true;
        }
    }
    if (suivre_ && modele_.courant())
        vue_.centrer(modele_.courant()->position);
}

QImage Widget_carte::image() const {
    QImage image(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
    Vue_carte vue = vue_;
    vue.redimensionner(image.width(), image.height());
    if (suivre_ && modele_.courant())
        vue.centrer(modele_.courant()->position);
    QPainter peintre(&image);
    dessiner_carte(peintre, modele_, vue);
    return image;
}

void Widget_carte::paintEvent(QPaintEvent*) {
    preparer();
    QPainter peintre(this);
    dessiner_carte(peintre, modele_, vue_);
}

void Widget_carte::resizeEvent(QResizeEvent*) {
    vue_.redimensionner(width(), height());
}

void Widget_carte::zoomer(double facteur, Pixel autour) {
    preparer();
    // Following, the position stays at the centre.
    if (suivre_)
        autour = {width() / 2.0, height() / 2.0};
    vue_.zoomer(facteur, autour);
    update();
}

void Widget_carte::deplacer(double dx, double dy) {
    preparer();
    suivre(false);
    vue_.deplacer(dx, dy);
    update();
}

void Widget_carte::wheelEvent(QWheelEvent* e) {
    const double crans = e->angleDelta().y() / 120.0;
    if (crans != 0)
        zoomer(std::pow(pas_zoom, crans), {e->position().x(), e->position().y()});
    e->accept();
}

void Widget_carte::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        prise_ = e->position().toPoint();
    setFocus(Qt::MouseFocusReason);
}

void Widget_carte::mouseMoveEvent(QMouseEvent* e) {
    const QPoint ici = e->position().toPoint();
    if (prise_ && (e->buttons() & Qt::LeftButton)) {
        const QPoint d = ici - *prise_;
        prise_ = ici;
        deplacer(d.x(), d.y());
    }
    preparer();
    emit sous_pointeur(vue_.inverser({e->position().x(), e->position().y()}));
}

void Widget_carte::mouseReleaseEvent(QMouseEvent*) {
    prise_.reset();
}

void Widget_carte::leaveEvent(QEvent*) {
    emit sous_pointeur(std::nullopt);
}

void Widget_carte::keyPressEvent(QKeyEvent* e) {
    const Pixel centre{width() / 2.0, height() / 2.0};
    switch (e->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoomer(pas_zoom, centre);
        break;
    case Qt::Key_Minus:
        zoomer(1 / pas_zoom, centre);
        break;
    case Qt::Key_Left:
        deplacer(pas_fleche, 0);
        break;
    case Qt::Key_Right:
        deplacer(-pas_fleche, 0);
        break;
    case Qt::Key_Up:
        deplacer(0, pas_fleche);
        break;
    case Qt::Key_Down:
        deplacer(0, -pas_fleche);
        break;
    default:
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
}
