#pragma once
// The single-shot timer of the schedule at a rate, over a clock the test moves; and the clock
// to the millisecond read from the same instant.
#include "horloge.h"
#include "minuterie_precise.h"

#include <QTest>

#include <cstdio>
#include <vector>

class Minuterie_precise_factice : public Minuterie_precise {
public:
    int64_t maintenant_us() const override { return maintenant; }
    void armer(int64_t echeance_us) override {
        echeance = echeance_us;
        armee_ = true;
        armements.push_back(echeance_us);
    }
    void arreter() override { armee_ = false; }
    bool armee() const override { return armee_; }
    bool composer_d_avance() const override { return d_avance; }

    // The clock moved to the instant armed, plus `latence_us`, and the event delivered.
    void declencher(int64_t latence_us = 0) {
        QVERIFY(armee_);
        maintenant = echeance + latence_us;
        armee_ = false;
        echeance_atteinte();
    }

    // The reading of the clock at this instant, as the system's clock gives it.
    Instant_horloge instant() const { return instant_a(maintenant); }
    static Instant_horloge instant_a(int64_t us) {
        const int64_t ms = us / 1000;
        const int64_t s = (ms / 1000) % 86400;
        char texte[16];
        std::snprintf(texte, sizeof texte, "%02d:%02d:%02d", static_cast<int>(s / 3600),
                      static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
        return {texte, static_cast<int32_t>(ms % 1000)};
    }

    int64_t maintenant = 0;
    int64_t echeance = 0;
    bool d_avance = false; // each burst composed as soon as its slot is known
    std::vector<int64_t> armements;

private:
    void echeance_atteinte() { Minuterie_precise::echeance(); }
    bool armee_ = false;
};

// Microseconds of the day hh:mm:ss.mmm.
constexpr int64_t a_us(int hh, int mn, int ss, int ms = 0) {
    return ((int64_t{hh} * 60 + mn) * 60 + ss) * 1000000 + int64_t{ms} * 1000;
}
