#pragma once
// The window's replay of a recorded NMEA log: the File menu's item, a bar (progress in epochs
// and the log's time, pause and resume, a slider to seek, stop) hidden until a replay starts,
// and the simulation's controls read-only while it runs.
#include "langue_texte.h"
#include "minuterie_precise.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;
class QToolBar;
class Rejeu_session;
class Session;

class Commande_rejeu : public QObject {
    Q_OBJECT
public:
    struct Liens {
        std::function<void(bool)> lecture_seule;      // the simulation's controls
        std::function<void()> preparer;               // validates when not yet done (opens the port)
        std::function<void(const QString&)> signaler; // a refusal: a message box
        std::function<void(const QString&)> bilan;    // the end's text, in the status bar
        std::function<std::unique_ptr<Minuterie_precise>()> minuterie; // the real-time clock's when empty
    };
    // Its item goes into `menu` before `avant`, its bar at the bottom of `fenetre`.
    Commande_rejeu(QMainWindow& fenetre, Session& session, QMenu& menu, QAction* avant, Liens liens);
    ~Commande_rejeu() override;

    // Opens the log with the options of the run and starts it; false, said, when refused.
    bool rejouer(const QString& chemin, std::optional<int64_t> depuis_ms = std::nullopt);
    void arreter();
    // Epoch `numero` next (the slider's seek); false where the log cannot seek.
    bool chercher(int64_t numero);
    // Pause or resume (the bar's button).
    void basculer_pause();
    // Paused (true) or running, through the bar's button; nothing once the replay has ended.
    void mettre_en_pause(bool oui);
    // Stopped and the bar's end shown, as the bar's stop button.
    void terminer();
    void changer_langue(Langue langue);

    // Read-only, for the views: none before the first replay.
    const Rejeu_session* rejeu() const { return rejeu_.get(); }
    QAction* action() const { return action_; }

private:
    void choisir_fichier();
    void montrer();
    void finir();

    QMainWindow& fenetre_;
    Session& session_;
    Liens liens_;
    Langue langue_ = Langue::francais;
    QAction* action_;
    QToolBar* barre_;
    QProgressBar* progression_;
    QSlider* curseur_;
    QPushButton* pause_;
    QPushButton* arret_;
    QLabel* etat_;
    QString chemin_;
    int64_t total_ = 0;
    std::unique_ptr<Rejeu_session> rejeu_;
};
