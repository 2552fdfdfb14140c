#pragma once
// A series of positions that stays bounded however long the run: the last `pleins` points at
// full detail, the older ones thinned (one kept every `pas`, the step doubling whenever they
// would outnumber the recent ones), so a day at 10 Hz keeps at most twice `pleins` points.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

struct Point_geo {
    double lat = 0; // degrees, north positive
    double lon = 0; // degrees, east positive
};

class Trace_bornee {
public:
    explicit Trace_bornee(std::size_t pleins = 100'000) : pleins_(pleins) {}

    void ajouter(Point_geo p);
    void effacer();

    // The thinned old part, then the recent part, each oldest first.
    const std::vector<Point_geo>& anciens() const { return anciens_; }
    const std::deque<Point_geo>& recents() const { return recents_; }
    std::size_t taille() const { return anciens_.size() + recents_.size(); }
    bool vide() const { return taille() == 0; }
    uint64_t recus() const { return recus_; }
    const Point_geo& dernier() const { return recents_.back(); }

    // Every point, oldest first.
    template <class F> void pour_chaque(F&& f) const {
        for (const Point_geo& p : anciens_)
            f(p);
        for (const Point_geo& p : recents_)
            f(p);
    }

private:
    std::size_t pleins_;
    std::deque<Point_geo> recents_;
    std::vector<Point_geo> anciens_;
    uint64_t pas_ = 1;    // one old point kept out of `pas_`
    uint64_t sortis_ = 0; // points that left the recent part
    uint64_t recus_ = 0;
};
