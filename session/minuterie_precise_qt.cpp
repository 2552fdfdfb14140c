#include "minuterie_precise_qt.h"

#include <chrono>
#include <ctime>

namespace {

// Woken this much before the instant; what is left is waited for on the processor. A thread
// woken from sleep on a loaded machine waits for a processor a few milliseconds now and then:
// the wait keeps the one it has through the instant (about 3 % of a core at 10 Hz).
constexpr int64_t avance_us = 3000;

} // namespace

Minuterie_precise_qt::Minuterie_precise_qt() {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { reveil(); });
}

int64_t Minuterie_precise_qt::maintenant_us() const {
    std::timespec t{};
    std::timespec_get(&t, TIME_UTC);
    return int64_t{t.tv_sec} * 1000000 + t.tv_nsec / 1000;
}

void Minuterie_precise_qt::armer(int64_t echeance_us) {
    echeance_us_ = echeance_us;
    delai_us_ = echeance_us - maintenant_us();
    armee_ = true;
    programmer();
}

void Minuterie_precise_qt::arreter() {
    armee_ = false;
    timer_.stop();
}

void Minuterie_precise_qt::programmer() {
    const int64_t reste_us = echeance_us_ - maintenant_us() - avance_us;
    timer_.start(reste_us > 0 ? static_cast<int>(reste_us / 1000) : 0);
}

void Minuterie_precise_qt::reveil() {
    if (!armee_)
        return;
    const int64_t reste_us = echeance_us_ - maintenant_us();
    // Woken too early (the clock was slewed): armed again. A clock set back further than the
    // whole wait gives the event now; the schedule then finds its slots from the new time.
    if (reste_us > 2 * avance_us && reste_us <= delai_us_) {
        programmer();
        return;
    }
    // Measured on the monotonic clock: a clock set back meanwhile cannot stretch it.
    if (reste_us > 0 && reste_us <= 2 * avance_us) {
        const auto fin = std::chrono::steady_clock::now() + std::chrono::microseconds(reste_us);
        while (std::chrono::steady_clock::now() < fin) {
        }
    }
    armee_ = false;
    echeance();
}
