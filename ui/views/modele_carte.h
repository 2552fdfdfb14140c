#pragma once
// What the map shows, apart from any widget: the trail of the fixes sent, the route being
// followed, the true path (with position noise) and the current position with its course and
// speed. The same model draws into a window and into a picture.
#include "lecture_rafale.h"
#include "trace_bornee.h"

#include <optional>
#include <vector>

struct Point_route {
    double lat = 0, lon = 0; // degrees
    double alt = 0;          // metres
};

struct Emprise {
    double lat_min = 0, lat_max = 0, lon_min = 0, lon_max = 0;
};

class Modele_carte {
public:
    // One burst's fix: onto the trail, and the current position.
    void ajouter_fix(const Fix_lu& fix);
    // The route or track being followed, vertices in order.
    void definir_route(std::vector<Point_route> points) { route_ = std::move(points); }
    // Where the receiver truly is, when the fixes sent carry position noise.
    void ajouter_position_vraie(Point_geo p) { vraie_.ajouter(p); }
    void effacer();

    const Trace_bornee& trace() const { return trace_; }
    const Trace_bornee& vraie() const { return vraie_; }
    const std::vector<Point_route>& route() const { return route_; }
    const std::optional<Fix_lu>& courant() const { return courant_; }

    // What holds the route, the trail and the true path; nothing when all are empty.
    std::optional<Emprise> emprise() const;

private:
    Trace_bornee trace_;
    Trace_bornee vraie_;
    std::vector<Point_route> route_;
    std::optional<Fix_lu> courant_;
};
