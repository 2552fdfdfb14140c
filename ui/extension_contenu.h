#pragma once
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

// Beyond its design size, the window's content hands the extra width and height to the widgets
// that follow it (the panes grow, what stands right of or below them moves along). At the
// design size or below nothing moves: the content then scrolls.
class Extension_contenu : public QObject {
    Q_OBJECT
public:
    // Share of the extra width or height: none, half of it, the other half, all of it.
    enum class Part { aucune, moitie, autre_moitie, toute };

    Extension_contenu(QWidget* contenu, QSize dessin);
    // From the widget's place now, taken as its place at the design size. Widgets that size
    // themselves to their text (labels) only move.
    void suivre(QWidget* w, Part x, Part y, Part largeur = Part::aucune, Part hauteur = Part::aucune);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    struct Suivi {
        QPointer<QWidget> w;
        QRect dessin;
        Part x, y, largeur, hauteur;
    };
    void placer();

    QWidget* contenu_;
    QSize dessin_;
    std::vector<Suivi> suivis_;
};
