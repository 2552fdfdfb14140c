#pragma once
#include "minuterie.h"

#include <QTimer>

// QTimer restarts on start() while running and on setInterval() even with the same value;
// both are guarded here. QTimer events never accumulate, which keeps rule 4.
// QTimer also never fires while its own timeout is still on the stack, and a timed event may
// wait there in a modal box: each event is therefore handed on through the event queue, at
// most one waiting at a time.
class Minuterie_qt : public Minuterie {
public:
    Minuterie_qt();
    void activer() override;
    void arreter() override;
    void fixer_intervalle(int millisecondes) override;
    bool active() const override { return timer_.isActive(); }
    int intervalle() const override { return timer_.interval(); }

private:
    void relayer();

    QTimer timer_;
    bool en_attente_ = false; // an event is queued, not yet delivered
    unsigned arrets_ = 0;     // a queued event from before a stop is dropped
};
