#include "trace_bornee.h"

void Trace_bornee::ajouter(Point_geo p) {
    ++recus_;
    recents_.push_back(p);
    if (recents_.size() <= pleins_)
        return;
    const Point_geo sortant = recents_.front();
    recents_.pop_front();
    if (sortis_++ % pas_ == 0)
        anciens_.push_back(sortant);
    if (anciens_.size() > pleins_) {
        // Every other one goes: the old part keeps its span at half the density.
        std::size_t j = 0;
        for (std::size_t i = 0; i < anciens_.size(); i += 2)
            anciens_[j++] = anciens_[i];
        anciens_.resize(j);
        pas_ *= 2;
    }
}

void Trace_bornee::effacer() {
    recents_.clear();
    anciens_.clear();
    pas_ = 1;
    sortis_ = 0;
    recus_ = 0;
}
