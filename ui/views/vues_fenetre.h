#pragma once
// The View menu of the main window and the two windows it opens, fed from every burst as sent.
// Each window's size and place are kept in simu_gps.ini ([views]) when a file is given.
#include "ciel_calcule.h"
#include "langue_texte.h"
#include "modele_carte.h"
#include "modele_ciel.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>
#include <vector>

class Fenetre_carte;
class Fenetre_ciel;
class Fenetre_vue;
class Itineraire;
class QAction;
class QMenu;

class Vues_fenetre : public QObject {
public:
    // Fills `menu` with "Carte" and "Ciel"; the windows belong to `principale`.
    Vues_fenetre(QWidget& principale, QMenu& menu);
    ~Vues_fenetre() override;

    // The lines of one burst, once it has left, and where the receiver truly was for it when
    // the fixes carry position noise.
    void rafale(const std::vector<std::string>& lignes, const std::optional<Position_geo>& vraie = {});
    // The route followed; none when closed.
    void definir_route(const Itineraire* route);
    void appliquer_langue(Langue langue);
    // Where sizes and places are read and written; empty: nowhere (--no-ini).
    void definir_ini(const QString& chemin) { ini_ = chemin; }

    Modele_carte& modele_carte() { return carte_; }
    Fenetre_carte& fenetre_carte() { return *fenetre_carte_; }
    Fenetre_ciel& fenetre_ciel() { return *fenetre_ciel_; }
    void montrer_carte();
    void montrer_ciel();

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void montrer(Fenetre_vue& fenetre, const char* cle);
    void garder_place(Fenetre_vue& fenetre, const char* cle) const;

    Modele_carte carte_;
    Modele_ciel ciel_;
    QMenu& menu_;
    QAction* action_carte_;
    QAction* action_ciel_;
    Fenetre_carte* fenetre_carte_;
    Fenetre_ciel* fenetre_ciel_;
    QString ini_;
};
