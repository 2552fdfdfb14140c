#include "calendrier_precis.h"

#include <algorithm>
#include <utility>

int64_t creneau_suivant_us(int64_t t_us, int64_t grille_us) {
    const int64_t g = grille_us > 0 ? grille_us : 1000000;
    // Floor division, so that an instant before the origin still finds the slot after it.
    const int64_t rang = t_us >= 0 ? t_us / g : -((-t_us + g - 1) / g);
    return (rang + 1) * g;
}

Calendrier_precis::Calendrier_precis(std::unique_ptr<Minuterie_precise> minuterie)
    : minuterie_(std::move(minuterie)) {
    minuterie_->sur_echeance([this] { echeance(); });
}

Calendrier_precis::~Calendrier_precis() {
    minuterie_->sur_echeance(nullptr);
    minuterie_->arreter();
}

void Calendrier_precis::demarrer(const Reglage& reglage) {
    reglage_ = reglage;
    if (actif_)
        return;
    actif_ = true;
    ++departs_;
    // The slot at or after now: started on a slot's instant, that slot goes, not the next one.
    creneau_us_ = creneau_suivant_us(minuterie_->maintenant_us() - 1, int64_t{reglage_.grille_ms} * 1000);
    armer_creneau();
}

void Calendrier_precis::armer_creneau() {
    attente_ = Attente::creneau;
    minuterie_->armer(creneau_us_);
    if (preparation_ && reglage_.retard_ms <= 0 && minuterie_->composer_d_avance())
        preparation_(creneau_us_);
}

void Calendrier_precis::arreter() {
    actif_ = false;
    attente_ = Attente::rien;
    minuterie_->arreter();
}

void Calendrier_precis::differer(int32_t retard_ms, std::function<void()> action) {
    if (actif_)
        return;
    unique_ = std::move(action);
    attente_ = Attente::unique;
    minuterie_->armer(minuterie_->maintenant_us() + int64_t{std::max(0, retard_ms)} * 1000);
}

void Calendrier_precis::echeance() {
    switch (attente_) {
    case Attente::rien:
        return;
    case Attente::unique: {
        attente_ = Attente::rien;
        const auto action = std::exchange(unique_, nullptr);
        if (action)
            action();
        return;
    }
    case Attente::creneau:
        if (creneau_)
            creneau_(creneau_us_);
        if (!actif_)
            return;
        if (reglage_.retard_ms > 0) {
            attente_ = Attente::retard;
            minuterie_->armer(creneau_us_ + int64_t{reglage_.retard_ms} * 1000);
            return;
        }
        break;
    case Attente::retard:
        break;
    }
    const unsigned departs = departs_;
    if (rafale_)
        rafale_();
    // Unless the burst stopped the schedule, or stopped and started it again.
    if (actif_ && departs == departs_)
        armer_suivant();
}

void Calendrier_precis::armer_suivant() {
    const int64_t periode_us = int64_t{std::max(1, reglage_.periode_ms)} * 1000;
    const int64_t grille_us = int64_t{std::max(1, reglage_.grille_ms)} * 1000;
    // The next slot after this one; after a late burst, the first one still to come, never a
    // catch-up of the ones missed.
    const int64_t retard_us = int64_t{std::max(0, reglage_.retard_ms)} * 1000;
    const int64_t suivant = creneau_us_ + periode_us;
    const int64_t a_venir = creneau_suivant_us(minuterie_->maintenant_us() - retard_us, grille_us);
    creneau_us_ = std::max(suivant, a_venir);
    armer_creneau();
}
