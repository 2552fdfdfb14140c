#pragma once
// Scenario files in the window: the File menu's items (open, save as, the recent ones), the
// timeline of the scenario opened, applied through the window's own controls, and a small view
// of it (each time, its changes, done or not, and the next one with the time until it).
#include "chronologie.h"
#include "langue_texte.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

class QAction;
class QDialog;
class QLabel;
class QMenu;
class QTableWidget;
class QTimer;
class Tsimu_gps;

class Scenario_fenetre : public QObject {
    Q_OBJECT
public:
    // Its items go into `fichier` before `avant`.
    Scenario_fenetre(Tsimu_gps& fenetre, QMenu* fichier, QAction* avant);

    // The recent files kept in this settings file ([scenarios] group); in memory only when empty.
    void definir_fichier_recents(const QString& chemin_ini);
    const QStringList& recents() const { return recents_; }

    // Checked whole first: refused, the message is shown and nothing changes. Otherwise its
    // settings go into the controls and its timeline starts at the next validation.
    bool ouvrir(const QString& chemin);
    // What the window holds now, with the timeline it was opened with.
    bool enregistrer(const QString& chemin);
    // A timeline already read with the command line (whose settings are in place).
    void adopter(const QString& chemin, Chronologie chronologie);

    void changer_langue(Langue langue);
    // "Next change: ... in N s", as the view shows it.
    QString texte_prochain() const;
    QDialog* vue() const { return vue_; }

private:
    bool appliquer(size_t i);
    void brancher(Chronologie chronologie);
    void noter_recent(const QString& chemin);
    void refaire_recents();
    void rafraichir();
    void legender();

    Tsimu_gps& fenetre_;
    QAction *ouvrir_ = nullptr, *enregistrer_ = nullptr;
    QMenu* menu_recents_ = nullptr;
    QDialog* vue_ = nullptr;
    QLabel* prochain_ = nullptr;
    QTableWidget* table_ = nullptr;
    QTimer* rafraichir_ = nullptr;

    Chronologie chronologie_;
    std::vector<bool> faits_;
    QStringList recents_;
    QString chemin_ini_;
    Langue langue_ = Langue::francais;
};
