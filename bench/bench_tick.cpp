// One whole tick's computation: motion, fields, displays and the three sentences, no I/O.
#include "tick.h"
#include "validation.h"

#include <benchmark/benchmark.h>

namespace {

class Sortie_sans_es : public Sortie_tick {
public:
    void afficher(Affichage, const std::string& texte) override { benchmark::DoNotOptimize(texte.data()); }
    void limiter_panneau() override {}
    bool trame_cochee(Trame) override { return true; }
    void emettre(const std::string& trame_courante) override {
        benchmark::DoNotOptimize(trame_courante.data());
    }
};

void BM_tick(benchmark::State& state) {
    Etat_simulation etat;
    Parametres_vivants vivants;
    vivants.V_Horizontale = 100;
    vivants.V_Verticale = 3;
    vivants.Route = 123;
    vivants.Route_10 = 40;
    const Horloge horloge = [] { return std::string("14:05:10"); };
    Valider_position(etat, Parametres_init{}, vivants, horloge);
    Sortie_sans_es sortie;
    std::string trame_courante;
    for (auto _ : state) {
        // Keep the step at one second so the position moves at every tick.
        etat.Heure_courante_s = 50709;
        reponse_au_QLN(etat, trame_courante, horloge, sortie);
    }
    benchmark::DoNotOptimize(trame_courante);
}
BENCHMARK(BM_tick);

} // namespace
