#pragma once
#include "minuterie.h"

#include <QTimer>

// QTimer restarts on start() while running and on setInterval() even with the same value;
// both are guarded here. QTimer events never accumulate, which keeps rule 4.
class Minuterie_qt : public Minuterie {
public:
    Minuterie_qt();
    void activer() override;
    void arreter() override;
    void fixer_intervalle(int millisecondes) override;
    bool active() const override { return timer_.isActive(); }
    int intervalle() const override { return timer_.interval(); }

private:
    QTimer timer_;
};
