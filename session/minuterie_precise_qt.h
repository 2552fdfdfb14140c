#pragma once
#include "minuterie_precise.h"

#include <QTimer>

// A precise QTimer woken a little before the instant, then a short wait on the processor up to
// it: the event loop wakes late under load, the wait does not.
class Minuterie_precise_qt : public Minuterie_precise {
public:
    Minuterie_precise_qt();
    int64_t maintenant_us() const override;
    void armer(int64_t echeance_us) override;
    void arreter() override;
    bool armee() const override { return armee_; }

private:
    void programmer();
    void reveil();

    QTimer timer_;
    int64_t echeance_us_ = 0;
    int64_t delai_us_ = 0; // the wait asked for at arming
    bool armee_ = false;
};
