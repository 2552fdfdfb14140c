#include "minuterie_precise_qt.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

int64_t stable_us() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

Minuterie_precise_qt::Minuterie_precise_qt() {
    fd_ = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd_ >= 0) {
        veille_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        QObject::connect(veille_.get(), &QSocketNotifier::activated, veille_.get(), [this] { reveil(); });
        return;
    }
    secours_.setSingleShot(true);
    secours_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&secours_, &QTimer::timeout, &secours_, [this] { reveil(); });
}

Minuterie_precise_qt::~Minuterie_precise_qt() {
    veille_.reset();
    if (fd_ >= 0)
        ::close(fd_);
}

int64_t Minuterie_precise_qt::maintenant_us() const {
    std::timespec t{};
    std::timespec_get(&t, TIME_UTC);
    return int64_t{t.tv_sec} * 1000000 + t.tv_nsec / 1000;
}

void Minuterie_precise_qt::armer(int64_t echeance_us) {
    echeance_us_ = echeance_us;
    delai_us_ = echeance_us - maintenant_us();
    fin_stable_us_ = stable_us() + delai_us_;
    armee_ = true;
    programmer();
}

void Minuterie_precise_qt::arreter() {
    armee_ = false;
    if (fd_ < 0) {
        secours_.stop();
        return;
    }
    // Disarming also clears an expiry not read yet: an event already due is dropped.
    const itimerspec zero{};
    ::timerfd_settime(fd_, 0, &zero, nullptr);
}

void Minuterie_precise_qt::programmer() {
    if (fd_ < 0) {
        // Rounded up: never before the instant.
        const int64_t reste_us = echeance_us_ - maintenant_us();
        secours_.start(reste_us > 0 ? static_cast<int>((reste_us + 999) / 1000) : 0);
        return;
    }
    // An instant at or before the epoch would read as "disarm": the smallest one after it.
    const int64_t us = echeance_us_ > 0 ? echeance_us_ : 0;
    itimerspec t{};
    t.it_value.tv_sec = static_cast<time_t>(us / 1000000);
    t.it_value.tv_nsec = static_cast<long>(us % 1000000 * 1000);
    if (us == 0)
        t.it_value.tv_nsec = 1;
    // Told when the clock is set meanwhile, to weigh the new wait against the one asked for.
    ::timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &t, nullptr);
}

void Minuterie_precise_qt::reveil() {
    if (fd_ < 0) {
        if (armee_ && echeance_us_ - maintenant_us() > 0)
            programmer();
        else if (armee_)
            declencher();
        return;
    }
    uint64_t expirations = 0;
    if (::read(fd_, &expirations, sizeof expirations) == sizeof expirations) {
        if (armee_)
            declencher();
        return;
    }
    if (errno != ECANCELED || !armee_)
        return; // nothing due (disarmed meanwhile)
    // The clock was set. Set forward past the instant, or back further than the whole wait:
    // the event now, and the schedule finds its slots from the new time. Otherwise the same
    // instant on the new time.
    const int64_t reste_us = echeance_us_ - maintenant_us();
    const int64_t recul_us = reste_us - (fin_stable_us_ - stable_us());
    if (reste_us <= 0 || recul_us > delai_us_) {
        declencher();
        return;
    }
    programmer();
}

void Minuterie_precise_qt::declencher() {
    armee_ = false;
    echeance();
}
