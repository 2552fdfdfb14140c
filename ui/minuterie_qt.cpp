#include "minuterie_qt.h"

Minuterie_qt::Minuterie_qt() {
    // A coarse timer may fire tens of milliseconds off at one second.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1000);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { echeance(); });
}

void Minuterie_qt::activer() {
    if (!timer_.isActive())
        timer_.start();
}

void Minuterie_qt::arreter() {
    timer_.stop();
}

void Minuterie_qt::fixer_intervalle(int millisecondes) {
    if (millisecondes != timer_.interval())
        timer_.setInterval(millisecondes);
}
