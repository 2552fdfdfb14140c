#include "barre_etat.h"

#include <QLabel>

Barre_etat::Barre_etat(QWidget* parent) : QStatusBar(parent), panneau_(new QLabel(this)) {
    panneau_->setObjectName("StatusBar_texte");
    addWidget(panneau_, 1);
    setFixedHeight(18);
}

void Barre_etat::definir_texte(const QString& texte) {
    panneau_->setText(texte);
}

QString Barre_etat::texte() const {
    return panneau_->text();
}

#include "moc_barre_etat.cpp"
