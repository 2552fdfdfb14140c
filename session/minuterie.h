#pragma once
#include "rappel_echeance.h"

// The emission timer as the schedule needs it:
// 1. activer() while off starts a period of the current interval; while on it changes nothing.
// 2. arreter() cancels the period in progress; nothing is delivered afterwards.
// 3. fixer_intervalle() with the current value changes nothing; another value restarts the
//    period while on, and is only kept while off.
// 4. Events never pile up: at most one is waiting.
class Minuterie : public Rappel_echeance {
public:
    virtual ~Minuterie() = default;
    virtual void activer() = 0;
    virtual void arreter() = 0;
    virtual void fixer_intervalle(int millisecondes) = 0;
    virtual bool active() const = 0;
    virtual int intervalle() const = 0;
};
