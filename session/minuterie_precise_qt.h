#pragma once
#include "minuterie_precise.h"

#include <QSocketNotifier>
#include <QTimer>

#include <memory>

// A timer file descriptor armed for the absolute instant on the real-time clock, watched by the
// event loop of the thread that owns it: the kernel wakes that thread at the instant itself, so
// the event comes in the thread where the outputs live, with nothing spent while waiting.
class Minuterie_precise_qt : public Minuterie_precise {
public:
    Minuterie_precise_qt();
    ~Minuterie_precise_qt() override;
    Minuterie_precise_qt(const Minuterie_precise_qt&) = delete;
    Minuterie_precise_qt& operator=(const Minuterie_precise_qt&) = delete;

    int64_t maintenant_us() const override;
    void armer(int64_t echeance_us) override;
    void arreter() override;
    bool armee() const override { return armee_; }
    bool composer_d_avance() const override { return true; }

private:
    void programmer();
    void reveil();
    void declencher();

    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> veille_;
    QTimer secours_; // only when the system gives no timer descriptor
    int64_t echeance_us_ = 0;
    int64_t delai_us_ = 0;      // the wait asked for at arming
    int64_t fin_stable_us_ = 0; // the same wait's end on the monotonic clock
    bool armee_ = false;
};
