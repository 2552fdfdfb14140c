#include "vues_fenetre.h"

#include "fenetres_vues.h"
#include "route_carte.h"
#include "vues_rafale.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QSettings>

namespace {
constexpr const char* cle_carte = "views/map_geometry";
constexpr const char* cle_ciel = "views/sky_geometry";
} // namespace

Vues_fenetre::Vues_fenetre(QWidget& principale, QMenu& menu)
    : QObject(&principale), menu_(menu), action_carte_(menu.addAction(QString())),
      action_ciel_(menu.addAction(QString())), fenetre_carte_(new Fenetre_carte(carte_, &principale)),
      fenetre_ciel_(new Fenetre_ciel(ciel_, &principale)) {
    action_carte_->setObjectName(QStringLiteral("Carte1"));
    action_ciel_->setObjectName(QStringLiteral("Ciel1"));
    connect(action_carte_, &QAction::triggered, this, [this] { montrer_carte(); });
    connect(action_ciel_, &QAction::triggered, this, [this] { montrer_ciel(); });
    fenetre_carte_->installEventFilter(this);
    fenetre_ciel_->installEventFilter(this);
    appliquer_langue(Langue::francais);
}

Vues_fenetre::~Vues_fenetre() {
    if (fenetre_carte_->isVisible())
        garder_place(*fenetre_carte_, cle_carte);
    if (fenetre_ciel_->isVisible())
        garder_place(*fenetre_ciel_, cle_ciel);
}

void Vues_fenetre::rafale(const std::vector<std::string>& lignes, const std::optional<Position_geo>& vraie) {
    donner_rafale(carte_, ciel_, lignes);
    if (vraie)
        carte_.ajouter_position_vraie(point_carte(*vraie));
    fenetre_carte_->rafraichir();
    fenetre_ciel_->rafraichir();
}

void Vues_fenetre::definir_route(const Itineraire* route) {
    carte_.definir_route(points_route(route));
    fenetre_carte_->rafraichir();
}

void Vues_fenetre::appliquer_langue(Langue langue) {
    menu_.setTitle(en_langue(langue, "&Affichage", "&View"));
    action_carte_->setText(en_langue(langue, "&Carte", "&Map"));
    action_ciel_->setText(en_langue(langue, "C&iel", "&Sky"));
    fenetre_carte_->appliquer_langue(langue);
    fenetre_ciel_->appliquer_langue(langue);
}

void Vues_fenetre::montrer_carte() {
    montrer(*fenetre_carte_, cle_carte);
}

void Vues_fenetre::montrer_ciel() {
    montrer(*fenetre_ciel_, cle_ciel);
}

void Vues_fenetre::montrer(Fenetre_vue& fenetre, const char* cle) {
    if (!fenetre.isVisible() && !ini_.isEmpty()) {
        const QByteArray place =
            QSettings(ini_, QSettings::IniFormat).value(QLatin1String(cle)).toByteArray();
        if (!place.isEmpty())
            fenetre.restoreGeometry(place);
    }
    fenetre.show();
    fenetre.raise();
    fenetre.activateWindow();
}

void Vues_fenetre::garder_place(Fenetre_vue& fenetre, const char* cle) const {
    if (ini_.isEmpty())
        return;
    QSettings fichier(ini_, QSettings::IniFormat);
    fichier.setValue(QLatin1String(cle), fenetre.saveGeometry());
}

bool Vues_fenetre::eventFilter(QObject* objet, QEvent* e) {
    // Closed by the operator: its place kept for the next time.
    if (e->type() == QEvent::Close) {
        if (objet == fenetre_carte_)
            garder_place(*fenetre_carte_, cle_carte);
        else if (objet == fenetre_ciel_)
            garder_place(*fenetre_ciel_, cle_ciel);
    }
    return QObject::eventFilter(objet, e);
}
