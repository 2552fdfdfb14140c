// One burst's sky from orbits: every satellite's position, azimuth and elevation, the choice of
// those used and their DOPs. Argument: the constellations, 1 (GPS, 31 satellites) or 4 (103).
#include "ciel_calcule.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ciel(benchmark::State& state) {
    Options_ciel o;
    o.orbites = true;
    o.constellations = state.range(0) == 4 ? 0xF : bit_constellation(Constellation::GPS);
    double t = temps_gps(2026, 12, 22, 30000);
    for (auto _ : state) {
        const Ciel_calcule ciel = calculer_ciel(o, {48.0, 2.35, 120}, t);
        benchmark::DoNotOptimize(ciel.dops);
        t += 1;
    }
}
BENCHMARK(BM_ciel)->Arg(1)->Arg(4);

} // namespace
