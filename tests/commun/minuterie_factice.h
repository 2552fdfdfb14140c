#pragma once
// The emission timer driven by hand, for the window's and the session's schedule tests.
#include "minuterie.h"

#include <QTest>

// A period counts every time the timer starts timing anew, so a test sees a restart.
class Minuterie_factice : public Minuterie {
public:
    void activer() override {
        if (!active_) {
            active_ = true;
            ++periodes;
        }
    }
    void arreter() override { active_ = false; }
    void fixer_intervalle(int ms) override {
        if (ms == intervalle_)
            return;
        intervalle_ = ms;
        if (active_)
            ++periodes;
    }
    bool active() const override { return active_; }
    int intervalle() const override { return intervalle_; }

    // The end of the period in progress.
    void echeance_periode() {
        QVERIFY(active_);
        ++periodes;
        echeance();
    }

    int periodes = 0;

private:
    bool active_ = false;
    int intervalle_ = 1000;
};
