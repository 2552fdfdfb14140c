#include "chronologie_session.h"

#include <utility>

void Chronologie_session::definir(std::vector<int64_t> instants_ms, Application appliquer) {
    instants_ = std::move(instants_ms);
    appliquer_ = std::move(appliquer);
    suivante_ = 0;
    // Counted from the next validation.
    demarree_ = false;
}

void Chronologie_session::demarrer(int64_t maintenant_ms) {
    origine_ = maintenant_ms;
    suivante_ = 0;
    demarree_ = true;
}

bool Chronologie_session::avant_rafale(int64_t maintenant_ms) {
    if (!demarree_)
        return true;
    const int64_t t = ecoule_ms(maintenant_ms);
    while (suivante_ < instants_.size() && instants_[suivante_] <= t) {
        // Counted done first: a change that ends the run leaves nothing to do again.
        const size_t i = suivante_++;
        if (appliquer_ && !appliquer_(i))
            return false;
    }
    return true;
}

std::optional<size_t> Chronologie_session::prochaine() const {
    if (!demarree_ || suivante_ >= instants_.size())
        return std::nullopt;
    return suivante_;
}
