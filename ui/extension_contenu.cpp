#include "extension_contenu.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace {

int part(Extension_contenu::Part p, int extra) {
    switch (p) {
    case Extension_contenu::Part::aucune:
        return 0;
    case Extension_contenu::Part::moitie:
        return extra / 2;
    case Extension_contenu::Part::autre_moitie:
        return extra - extra / 2;
    case Extension_contenu::Part::toute:
        return extra;
    }
    return 0;
}

} // namespace

Extension_contenu::Extension_contenu(QWidget* contenu, QSize dessin)
    : QObject(contenu), contenu_(contenu), dessin_(dessin) {
    contenu->installEventFilter(this);
}

void Extension_contenu::suivre(QWidget* w, Part x, Part y, Part largeur, Part hauteur) {
    suivis_.push_back({w, w->geometry(), x, y, largeur, hauteur});
    placer();
}

bool Extension_contenu::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == contenu_ && evenement->type() == QEvent::Resize)
        placer();
    return false;
}

void Extension_contenu::placer() {
    const int dx = std::max(0, contenu_->width() - dessin_.width());
    const int dy = std::max(0, contenu_->height() - dessin_.height());
    for (const Suivi& s : suivis_) {
        if (!s.w)
            continue;
        const QPoint coin = s.dessin.topLeft() + QPoint(part(s.x, dx), part(s.y, dy));
        if (s.largeur == Part::aucune && s.hauteur == Part::aucune) {
            s.w->move(coin);
        } else {
            s.w->setGeometry(QRect(coin, s.dessin.size() + QSize(part(s.largeur, dx), part(s.hauteur, dy))));
        }
    }
}

#include "moc_extension_contenu.cpp"
