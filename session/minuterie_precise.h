#pragma once
#include "rappel_echeance.h"

#include <cstdint>

// A single-shot timer armed for an instant of the real-time clock, for the schedule at a rate and
// the one locked to the second: each burst is armed for its own slot, so no error adds up.
// The event never comes before the instant armed; arming again replaces the one waiting.
class Minuterie_precise : public Rappel_echeance {
public:
    virtual ~Minuterie_precise() = default;
    // Microseconds of the real-time clock since the epoch, the clock whose seconds the time
    // fields name.
    virtual int64_t maintenant_us() const = 0;
    virtual void armer(int64_t echeance_us) = 0;
    virtual void arreter() = 0;
    virtual bool armee() const = 0;
    // A slot's burst may be composed as soon as the slot is known (right after the burst before
    // it), so that only the hand-over is left at the instant and the wait before it is one sleep.
    // Otherwise the burst is composed at its slot.
    virtual bool composer_d_avance() const { return false; }
};
