#pragma once
// One run without a window: start-up and validation at once, the schedule until the ticks, the
// duration, a signal or the end of standard output stop it, then the outputs closed and a
// summary. What the operator would read in boxes and the status bar goes to stderr.
#include "etat_simulation.h"
#include "horloge.h"
#include "minuterie.h"
#include "minuterie_precise.h"
#include "reglages.h"
#include "reglages_sorties.h"
#include "vues_headless.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class Face_headless;
class Puits_flux;
class QEventLoop;
class Rejeu_journal;
class Rejeu_session;
class Session;

// Exit codes of the process.
inline constexpr int code_fin_normale = 0;
inline constexpr int code_echec = 1;
// A log to replay that cannot be: nothing was sent.
inline constexpr int code_rejeu_refuse = 2;

class Execution_headless {
public:
    using Ecrivain = std::function<void(const QString&)>;
    struct Dependances {
        Horloge horloge;                      // the system's, local or UTC as the options say, when empty
        std::unique_ptr<Minuterie> minuterie; // a timer over QTimer when empty
        int fd_sortie = 1;                    // where --stdout writes
        Ecrivain diagnostic;                  // one line to stderr when empty
        QString chemin_cfg = QStringLiteral("RS232.cfg");
        std::string chemin_journal = "mesure.txt"; // when the command line gives none
        QString chemin_ini = QStringLiteral("simu_gps.ini");
        std::function<int64_t()> temps_ms; // the steady clock the timeline counts in; the system's when empty
        std::unique_ptr<Minuterie_precise> minuterie_rejeu; // one over the real-time clock when empty
        Vues_headless vues; // the pictures asked for, when the program can draw them
    };

    // Every setting from `reglages` (the command line's) over those of simu_gps.ini (unless
    // --no-ini): the presets over the window's defaults, the options, the outputs, the port and
    // speed, and what ends the run.
    Execution_headless(Reglages reglages, Dependances dependances);
    ~Execution_headless();
    Execution_headless(const Execution_headless&) = delete;
    Execution_headless& operator=(const Execution_headless&) = delete;

    // The whole run, in the event loop of the thread's application object; the exit code.
    int executer();

    Session& session() { return *session_; }
    // The log being replayed (--replay); none otherwise.
    const Rejeu_session* rejeu() const { return rejeu_.get(); }

private:
    std::optional<int> demarrer();
    std::optional<int> ouvrir_rejeu();
    void lancer_rejeu();
    // The route and the GPX track of the command line; code_refus when refused.
    std::optional<int> ouvrir_itineraire();
    void ouvrir_sorties();
    std::optional<int> valider();
    void fin_tick();
    // --duration=S at a period P gives floor(S/P) bursts, whatever the start-up took: the
    // schedule stops after the last of them, the run ends at S or after it, whichever is later.
    // Nothing without a timed schedule (P = 0): the run ends at S.
    void fin_de_duree();
    uint64_t rafales_dues() const;
    void erreur_tick(const QString& texte);
    // A time of the scenario's timeline, through the paths the window's live changes take; false
    // at its stop.
    bool appliquer_echeance(const Echeance_scenario& e);
    // After the tick in progress, if any; the worst code asked for wins.
    void arreter(int code);
    void terminer();
    void ecrire_images();
    QString bilan() const;
    void ecrire(const QString& ligne) const;

    Reglages reglages_;
    Parametres_vivants vivants_; // the window's live fields, as the presets and the timeline set them
    Ecrivain diagnostic_;
    QString chemin_cfg_;
    Reglages_sorties sorties_ini_;
    QString note_ini_;
    std::unique_ptr<Face_headless> face_;
    std::unique_ptr<Session> session_;
    Puits_flux* sortie_ = nullptr;
    QStringList noms_sorties_; // open when the schedule started
    QEventLoop* boucle_ = nullptr;
    std::optional<int> code_;
    std::optional<uint64_t> rafales_duree_; // the bursts --duration allows
    int32_t periode_ms_ = 0;
    bool duree_ecoulee_ = false;
    std::unique_ptr<Minuterie_precise> minuterie_rejeu_;
    std::unique_ptr<Rejeu_journal> journal_rejeu_; // opened, until the replay starts
    std::unique_ptr<Rejeu_session> rejeu_;
    Vues_headless vues_;
};
