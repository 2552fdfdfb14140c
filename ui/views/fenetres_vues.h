#pragma once
// The map's and the sky's windows: non-modal, each with its picture and "Export image…".
#include "langue_texte.h"
#include "modele_carte.h"
#include "modele_ciel.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class Widget_carte;
class Widget_ciel;

class Fenetre_vue : public QWidget {
public:
    // Writes the picture as shown to a PNG file; the failure's text, naming the file.
    std::optional<QString> exporter(const QString& chemin) const;
    virtual void appliquer_langue(Langue langue);
    // Asks for a file, then writes it; a failure in a box, the window stays as it was.
    void exporter_avec_choix();

protected:
    Fenetre_vue(QWidget* parent, const char* nom);
    // The picture under the buttons, and how to draw it for the export.
    void installer(QWidget* vue, std::function<QImage()> image);
    QHBoxLayout* rangee_ = nullptr; // the buttons above the picture
    Langue langue_ = Langue::francais;

private:
    std::function<QImage()> image_;
    QVBoxLayout* colonne_ = nullptr;
    QPushButton* exporter_ = nullptr;
};

class Fenetre_carte : public Fenetre_vue {
public:
    Fenetre_carte(const Modele_carte& modele, QWidget* parent);
    void appliquer_langue(Langue langue) override;
    Widget_carte& carte() { return *carte_; }
    // The model changed: redrawn if shown.
    void rafraichir();

private:
    void montrer_pointeur(std::optional<Point_geo> p);

    Widget_carte* carte_;
    QCheckBox* suivre_;
    QPushButton* tout_voir_;
    QLabel* pointeur_;
};

class Fenetre_ciel : public Fenetre_vue {
public:
    Fenetre_ciel(const Modele_ciel& modele, QWidget* parent);
    void appliquer_langue(Langue langue) override;
    void rafraichir();

private:
    Widget_ciel* ciel_;
};
