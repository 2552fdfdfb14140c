#pragma once
// The map in a widget: the wheel zooms about the pointer, dragging pans, +/- and the arrow keys
// work with the focus; following keeps the current position at the centre.
#include "modele_carte.h"
#include "vue_carte.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <optional>

class Widget_carte : public QWidget {
    Q_OBJECT
public:
    Widget_carte(const Modele_carte& modele, QWidget* parent = nullptr);

    // Keeps the current position at the centre; panning turns it off.
    void suivre(bool oui);
    bool suit() const { return suivre_; }
    // The whole route and trail in view (and no more following).
    void tout_voir();
    // The map as shown, at the widget's size.
    QImage image() const;

    const Vue_carte& vue() const { return vue_; }

signals:
    void suivi_change(bool suit);
    // The place under the pointer; nothing when it leaves the map.
    void sous_pointeur(std::optional<Point_geo> p);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void preparer();
    void zoomer(double facteur, Pixel autour);
    void deplacer(double dx, double dy);

    const Modele_carte& modele_;
    Vue_carte vue_;
    bool suivre_ = true;
    bool place_ = false; // the view was set once (fitted to what there is)
    std::optional<QPoint> prise_;
};
