#include "minuterie_qt.h"

Minuterie_qt::Minuterie_qt() {
    // A coarse timer may fire tens of milliseconds off at one second.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1000);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { relayer(); });
}

void Minuterie_qt::relayer() {
    if (en_attente_)
        return;
    en_attente_ = true;
    // Queued on the timer itself: gone with it if the timer goes first.
    QMetaObject::invokeMethod(
        &timer_,
        [this, arrets = arrets_] {
            if (arrets != arrets_)
                return;
            en_attente_ = false;
            echeance();
        },
        Qt::QueuedConnection);
}

void Minuterie_qt::activer() {
    if (!timer_.isActive())
        timer_.start();
}

void Minuterie_qt::arreter() {
    timer_.stop();
    // Nothing is delivered after a stop, not even an event already queued.
    en_attente_ = false;
    ++arrets_;
}

void Minuterie_qt::fixer_intervalle(int millisecondes) {
    if (millisecondes != timer_.interval())
        timer_.setInterval(millisecondes);
}
