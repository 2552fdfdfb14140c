#pragma once
// A recorded log replayed through the run: each epoch's lines to every output, the pane and the
// log as the simulation's bursts go, the next one armed for the instant its time gap gives (an
// absolute schedule: no error adds up), the simulation's own schedule off meanwhile.
#include "minuterie_precise.h"
#include "rejeu_journal.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Session;

class Rejeu_session {
public:
    enum class Etat { pret, en_cours, en_pause, fini };

    // A timer over the real-time clock when none is given.
    Rejeu_session(Session& session, std::unique_ptr<Rejeu_journal> rejeu,
                  std::unique_ptr<Minuterie_precise> minuterie = {});
    ~Rejeu_session();
    Rejeu_session(const Rejeu_session&) = delete;
    Rejeu_session& operator=(const Rejeu_session&) = delete;

    // The first epoch goes at the timer's first event.
    void demarrer();
    void mettre_en_pause();
    void reprendre();
    // Epoch `numero` next, at once when running; false where the log cannot seek.
    bool aller_a(int64_t numero);
    void arreter();

    // Read-only, for the faces and views.
    Etat etat() const { return etat_; }
    // The last burst's lines as they went out.
    const std::vector<std::string>& dernieres_lignes() const { return dernieres_; }
    // The last burst's epoch number and time of the log; -1 before the first.
    int64_t numero_courant() const { return numero_; }
    std::optional<int64_t> heure_courante_ms() const { return heure_; }
    uint64_t epoques_envoyees() const { return envoyees_; }
    Rejeu_journal& journal() { return *rejeu_; }
    const Rejeu_journal& journal() const { return *rejeu_; }

    // After each burst, and once at the end of the log.
    void sur_epoque(std::function<void()> f) { sur_epoque_ = std::move(f); }
    void sur_fin(std::function<void()> f) { sur_fin_ = std::move(f); }

private:
    void echeance();
    // While paused, woken at the timeline's next change, which may resume or stop the replay.
    void armer_reveil();
    void emettre(const Epoque& e);
    void finir();

    Session& session_;
    std::unique_ptr<Rejeu_journal> rejeu_;
    std::unique_ptr<Minuterie_precise> minuterie_;
    std::optional<Rejeu_journal::Pas> prochain_;
    Etat etat_ = Etat::pret;
    int64_t echeance_us_ = 0;
    int64_t reste_us_ = 0; // of the wait, while paused
    bool depart_ = false;  // the next burst starts the schedule
    std::vector<std::string> dernieres_;
    int64_t numero_ = -1;
    std::optional<int64_t> heure_;
    uint64_t envoyees_ = 0;
    std::function<void()> sur_epoque_, sur_fin_;
};
