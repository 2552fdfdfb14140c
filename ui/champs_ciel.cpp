#include "champs_ciel.h"

#include "champ_spin.h"

#include <QSignalBlocker>

#include <cmath>

Champs_ciel::Champs_ciel(Champ_spin& nb_sat, Champ_spin& hdop_1, Champ_spin& hdop_2)
    : nb_sat_(nb_sat), hdop_1_(hdop_1), hdop_2_(hdop_2), max_nb_sat_(nb_sat.maximum()) {}

void Champs_ciel::suivre(const Options_sortie& options, const Ciel_calcule& ciel) {
    const bool orbites = options.ciel.orbites;
    if (orbites != calcules_) {
        calcules_ = orbites;
        for (Champ_spin* s : {&nb_sat_, &hdop_1_, &hdop_2_})
            s->setReadOnly(orbites);
        // Several constellations use more satellites than the operator's field holds.
        nb_sat_.setRange(nb_sat_.minimum(), orbites ? 99 : max_nb_sat_);
    }
    if (!orbites || !ciel.calcule)
        return;
    // What GGA said: the satellites used and the HDOP to a tenth; none without a fix.
    const int32_t dixiemes =
        ciel.dops ? static_cast<int32_t>(std::lround(std::fmin(ciel.dops->HDOP, 99.9) * 10)) : 0;
    const QSignalBlocker b1(&nb_sat_), b2(&hdop_1_), b3(&hdop_2_);
    nb_sat_.setValue(ciel.dops ? ciel.nb_utilises : 0);
    hdop_1_.setValue(dixiemes / 10);
    hdop_2_.setValue(dixiemes % 10);
}
