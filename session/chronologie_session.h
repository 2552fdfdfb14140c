#pragma once
// A run's timeline: times after validation, each handed to the face before the first burst at or
// after it. Several at one time go together, in their order.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class Chronologie_session {
public:
    // `appliquer` gets the index of a time due; false ends the run there (no burst goes).
    using Application = std::function<bool(size_t)>;

    void definir(std::vector<int64_t> instants_ms, Application appliquer);
    bool vide() const { return instants_.empty(); }
    // Validation, at `maintenant_ms`: the timeline starts over.
    void demarrer(int64_t maintenant_ms);
    // Before a burst: what is due applied; false when the run ends.
    bool avant_rafale(int64_t maintenant_ms);
    // The next index due and its time after validation; nothing once all are done.
    std::optional<size_t> prochaine() const;
    int64_t instant(size_t i) const { return instants_[i]; }
    int64_t ecoule_ms(int64_t maintenant_ms) const { return maintenant_ms - origine_; }
    bool demarree() const { return demarree_; }

private:
    std::vector<int64_t> instants_;
    Application appliquer_;
    size_t suivante_ = 0;
    int64_t origine_ = 0;
    bool demarree_ = false;
};
