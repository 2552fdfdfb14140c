// One step of the route follower on a route of 10^6 points, at its start and near its end: the
// cursor keeps both the same.
#include "mouvement.h"
#include "suivi_itineraire.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

std::shared_ptr<const Itineraire> route_longue() {
    static const std::shared_ptr<const Itineraire> route = [] {
        std::vector<Point_itineraire> points;
        points.reserve(1000000);
        for (int i = 0; i < 1000000; ++i)
            points.push_back({45.0 + 0.01 * std::sin(i * 0.01), 2.0 + i * 0.0000900, i % 500, std::nullopt});
        return std::make_shared<const Itineraire>(points);
    }();
    return route;
}

// Argument: 0 at the start, 1 near the end (point 900,000 and on).
void BM_pas_itineraire(benchmark::State& state) {
    const auto route = route_longue();
    Reglage_suivi reglage;
    reglage.fin = Fin_itineraire::boucle;
    reglage.decalage_m = state.range(0) == 0 ? 0 : route->sommet(900000).cumul;
    Etat_simulation etat;
    etat.source_mouvement.remplacer(std::make_unique<Suivi_itineraire>(route, reglage));
    etat.V_Horizontale = 100; // 27.8 m a step: a vertex every step or so
    demarrer_mouvement(etat);
    etat.Delta_t = 1;
    for (auto _ : state) {
        avancer_mouvement(etat, Mouvement::ellipsoide);
        benchmark::DoNotOptimize(etat.Lat_courante);
    }
}
BENCHMARK(BM_pas_itineraire)->Arg(0)->Arg(1);

// Preparing a route of 10^4, 10^5 and 10^6 points (the legs' geodesic lengths), once read.
void BM_preparer_itineraire(benchmark::State& state) {
    std::vector<Point_itineraire> points;
    for (int64_t i = 0; i < state.range(0); ++i)
        points.push_back({45.0 + 0.01 * std::sin(i * 0.01), 2.0 + i * 0.0000900, 0.0, std::nullopt});
    for (auto _ : state)
        benchmark::DoNotOptimize(Itineraire(points).longueur_m());
}
BENCHMARK(BM_preparer_itineraire)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
