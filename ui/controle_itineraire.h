#pragma once
// The route in the window: the File menu's entries (open and close a route, record the GPX
// track), and while a route is loaded a panel with its name, point count, length, the distance
// done and left, the time left at the current speed and a progress bar. A route refused leaves
// everything as it was.
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QDockWidget;
class QLabel;
class QMainWindow;
class QMenu;
class QProgressBar;
class Session;
struct Options_sortie;

class Controle_itineraire : public QObject {
    Q_OBJECT
public:
    struct Liens {
        // The start fields to the route's first point (degrees, metres).
        std::function<void(double lat, double lon, double alt)> poser_depart;
        // The heading fields: disabled with the live course in them while a route is loaded.
        std::function<void(bool route)> bloquer_cap;
        std::function<void(int32_t route, int32_t route_10)> montrer_cap;
        // The options with the route's changed: the run takes them and simu_gps.ini keeps them.
        std::function<void(const Options_sortie&)> options_changees;
        // A refusal of the route the options name at start-up: a note, not a box.
        std::function<void(const QString&)> noter;
        // The route loaded or closed: the map shows the run's.
        std::function<void()> route_changee;
    };
    // Its entries go into `fichier` before `avant`.
    Controle_itineraire(QMainWindow& fenetre, QMenu& fichier, QAction* avant, Session& session, Liens liens);

    // The route of `chemin` with the run's route options; a message box when refused.
    bool ouvrir(const QString& chemin);
    // The route the run's options name, as simu_gps.ini or the command line gave it: a note when
    // refused, and the options left as they are.
    bool ouvrir_des_options();
    void fermer();
    // Every fix sent from now on, in `chemin`; a message box when refused.
    bool enregistrer_gpx(const QString& chemin);
    // After a tick: the panel and the course.
    void apres_tick();
    void changer_langue();

    QDockWidget* panneau() const { return panneau_; }
    QLabel* resume() const { return resume_; }
    QProgressBar* barre() const { return barre_; }

private:
    void ouvrir_choisi();
    void enregistrer_choisi();
    void erreur(const QString& texte);
    // The fields and the panel once the route is in the run.
    void montrer_charge();

    QMainWindow& fenetre_;
    Session& session_;
    Liens liens_;
    QAction *ouvrir_ = nullptr, *fermer_ = nullptr, *gpx_ = nullptr;
    QDockWidget* panneau_ = nullptr;
    QLabel* resume_ = nullptr;
    QProgressBar* barre_ = nullptr;
};
