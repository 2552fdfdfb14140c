#include "rejeu_session.h"

#include "minuterie_precise_qt.h"
#include "session.h"
#include "trame_journal.h"

#include <algorithm>
#include <utility>

namespace {

// Further behind than this (a modal box, a stalled machine), the schedule starts again from now
// rather than sending the bursts missed all at once.
constexpr int64_t retard_max_us = 1'000'000;

} // namespace

Rejeu_session::Rejeu_session(Session& session, std::unique_ptr<Rejeu_journal> rejeu,
                             std::unique_ptr<Minuterie_precise> minuterie)
    : session_(session), rejeu_(std::move(rejeu)), minuterie_(std::move(minuterie)) {
    if (!minuterie_)
        minuterie_ = std::make_unique<Minuterie_precise_qt>();
    minuterie_->sur_echeance([this] { echeance(); });
}

Rejeu_session::~Rejeu_session() {
    minuterie_->sur_echeance(nullptr);
    minuterie_->arreter();
}

void Rejeu_session::demarrer() {
    // The log is the source now: the simulation's schedule stays off.
    session_.minuterie().arreter();
    session_.calendrier().arreter();
    prochain_ = rejeu_->suivant();
    etat_ = Etat::en_cours;
    // The schedule counts from the first burst, whenever the event loop sends it.
    depart_ = true;
    echeance_us_ = minuterie_->maintenant_us();
    minuterie_->armer(echeance_us_);
}

void Rejeu_session::echeance() {
    if (etat_ == Etat::en_pause) {
        if (!session_.avant_rafale_chronologie())
            arreter();
        else if (etat_ == Etat::en_pause)
            armer_reveil();
        return;
    }
    if (etat_ != Etat::en_cours)
        return;
    if (!prochain_) {
        finir();
        return;
    }
    // The timeline's changes due before this epoch: a pause holds it, a stop ends the replay.
    if (!session_.avant_rafale_chronologie()) {
        arreter();
        return;
    }
    if (etat_ != Etat::en_cours)
        return;
    const Rejeu_journal::Pas pas = std::move(*prochain_);
    prochain_.reset();
    emettre(pas.epoque);
    // The face may have paused or stopped the replay when told of the burst.
    if (etat_ != Etat::en_cours)
        return;
    prochain_ = rejeu_->suivant();
    if (!prochain_) {
        finir();
        return;
    }
    const int64_t maintenant = minuterie_->maintenant_us();
    if (depart_ || maintenant - echeance_us_ > retard_max_us)
        echeance_us_ = maintenant;
    depart_ = false;
    echeance_us_ += prochain_->attente_us;
    minuterie_->armer(echeance_us_);
}

void Rejeu_session::emettre(const Epoque& e) {
    dernieres_ = e.lignes;
    if (rejeu_->reglage().restamper) {
        const Instant_utc maintenant{minuterie_->maintenant_us() / 1000};
        for (std::string& l : dernieres_)
            l = restampee(l, maintenant);
    }
    numero_ = e.numero;
    heure_ = e.heure_ms;
    ++envoyees_;
    session_.emettre_lignes(dernieres_);
    if (sur_epoque_)
        sur_epoque_();
}

void Rejeu_session::finir() {
    minuterie_->arreter();
    etat_ = Etat::fini;
    if (sur_fin_)
        sur_fin_();
}

void Rejeu_session::mettre_en_pause() {
    if (etat_ != Etat::en_cours)
        return;
    reste_us_ = std::max<int64_t>(0, echeance_us_ - minuterie_->maintenant_us());
    minuterie_->arreter();
    etat_ = Etat::en_pause;
    armer_reveil();
}

void Rejeu_session::armer_reveil() {
    if (const std::optional<int64_t> ms = session_.attente_chronologie_ms())
        minuterie_->armer(minuterie_->maintenant_us() + *ms * 1000);
}

void Rejeu_session::reprendre() {
    if (etat_ != Etat::en_pause)
        return;
    etat_ = Etat::en_cours;
    echeance_us_ = minuterie_->maintenant_us() + reste_us_;
    minuterie_->armer(echeance_us_);
}

bool Rejeu_session::aller_a(int64_t numero) {
    if (!rejeu_->aller_a(numero))
        return false;
    prochain_ = rejeu_->suivant();
    reste_us_ = 0;
    depart_ = true;
    if (etat_ == Etat::fini)
        etat_ = Etat::en_pause;
    if (etat_ == Etat::en_cours) {
        echeance_us_ = minuterie_->maintenant_us();
        minuterie_->armer(echeance_us_);
    }
    return true;
}

void Rejeu_session::arreter() {
    minuterie_->arreter();
    if (etat_ != Etat::fini)
        etat_ = Etat::fini;
}
