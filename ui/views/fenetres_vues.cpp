#include "fenetres_vues.h"

#include "widget_carte.h"
#include "widget_ciel.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {

// 45.4701234 -> "45° 28.2074' N"
QString angle_lisible(double v, char plus, char moins) {
    const double a = std::abs(v);
    const double degres = std::floor(a);
    return QStringLiteral("%1° %2' %3")
        .arg(static_cast<int>(degres))
        .arg((a - degres) * 60, 7, 'f', 4, QChar('0'))
        .arg(QChar(v < 0 ? moins : plus));
}

} // namespace

Fenetre_vue::Fenetre_vue(QWidget* parent, const char* nom) : QWidget(parent, Qt::Window) {
    setObjectName(QString::fromLatin1(nom));
    colonne_ = new QVBoxLayout(this);
    colonne_->setContentsMargins(4, 4, 4, 4);
    rangee_ = new QHBoxLayout;
    colonne_->addLayout(rangee_);
    exporter_ = new QPushButton(this);
    exporter_->setObjectName(QStringLiteral("Exporter"));
    rangee_->addStretch(1);
    rangee_->addWidget(exporter_);
    connect(exporter_, &QPushButton::clicked, this, [this] { exporter_avec_choix(); });
    resize(800, 600);
}

void Fenetre_vue::installer(QWidget* vue, std::function<QImage()> image) {
    colonne_->addWidget(vue, 1);
    image_ = std::move(image);
}

void Fenetre_vue::appliquer_langue(Langue langue) {
    langue_ = langue;
    exporter_->setText(en_langue(langue, "Exporter l'image…", "Export image…"));
}

std::optional<QString> Fenetre_vue::exporter(const QString& chemin) const {
    QSaveFile fichier(chemin);
    if (fichier.open(QIODevice::WriteOnly)) {
        QImageWriter ecrivain(&fichier, "png");
        if (ecrivain.write(image_()) && fichier.commit())
            return std::nullopt;
    }
    return en_langue(langue_, "image %1 non écrite : %2", "picture %1 not written: %2")
        .arg(chemin, fichier.errorString());
}

void Fenetre_vue::exporter_avec_choix() {
    const QString chemin =
        QFileDialog::getSaveFileName(this, en_langue(langue_, "Exporter l'image", "Export image"),
                                     objectName() + QStringLiteral(".png"), QStringLiteral("PNG (*.png)"));
    if (chemin.isEmpty())
        return;
    if (const auto e = exporter(chemin))
        QMessageBox::warning(this, windowTitle(), *e);
}

Fenetre_carte::Fenetre_carte(const Modele_carte& modele, QWidget* parent)
    : Fenetre_vue(parent, "Carte"), carte_(new Widget_carte(modele, this)) {
    installer(carte_, [this] { return carte_->image(); });
    suivre_ = new QCheckBox(this);
    suivre_->setObjectName(QStringLiteral("Suivre"));
    suivre_->setChecked(carte_->suit());
    tout_voir_ = new QPushButton(this);
    tout_voir_->setObjectName(QStringLiteral("Tout_voir"));
    pointeur_ = new QLabel(this);
    pointeur_->setObjectName(QStringLiteral("Pointeur"));
    pointeur_->setMinimumWidth(
        pointeur_->fontMetrics().horizontalAdvance(QStringLiteral("00° 00.0000' N  000° 00.0000' W")));
    rangee_->insertWidget(0, suivre_);
    rangee_->insertWidget(1, tout_voir_);
    rangee_->insertWidget(2, pointeur_, 1);
    connect(suivre_, &QCheckBox::toggled, carte_, &Widget_carte::suivre);
    connect(carte_, &Widget_carte::suivi_change, suivre_, &QCheckBox::setChecked);
    connect(tout_voir_, &QPushButton::clicked, carte_, &Widget_carte::tout_voir);
    connect(carte_, &Widget_carte::sous_pointeur, this,
            [this](std::optional<Point_geo> p) { montrer_pointeur(p); });
    appliquer_langue(Langue::francais);
}

void Fenetre_carte::appliquer_langue(Langue langue) {
    Fenetre_vue::appliquer_langue(langue);
    setWindowTitle(en_langue(langue, "Carte", "Map"));
    suivre_->setText(en_langue(langue, "Suivre", "Follow"));
    tout_voir_->setText(en_langue(langue, "Tout voir", "Fit"));
}

void Fenetre_carte::montrer_pointeur(std::optional<Point_geo> p) {
    pointeur_->setText(p ? angle_lisible(p->lat, 'N', 'S') + QStringLiteral("  ") +
                               angle_lisible(p->lon, 'E', en_langue(langue_, "O", "W").at(0).toLatin1())
                         : QString());
}

void Fenetre_carte::rafraichir() {
    if (isVisible())
        carte_->update();
}

Fenetre_ciel::Fenetre_ciel(const Modele_ciel& modele, QWidget* parent)
    : Fenetre_vue(parent, "Ciel"), ciel_(new Widget_ciel(modele, this)) {
    installer(ciel_, [this] { return ciel_->image(); });
    appliquer_langue(Langue::francais);
}

void Fenetre_ciel::appliquer_langue(Langue langue) {
    Fenetre_vue::appliquer_langue(langue);
    setWindowTitle(en_langue(langue, "Ciel", "Sky"));
}

void Fenetre_ciel::rafraichir() {
    if (isVisible())
        ciel_->update();
}
