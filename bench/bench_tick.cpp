// One whole tick's computation: motion, fields, displays and the sentences, no I/O.
#include "tick.h"
#include "validation.h"

#include <benchmark/benchmark.h>

namespace {

class Sortie_sans_es : public Sortie_tick {
public:
    void afficher(Affichage, const std::string& texte) override { benchmark::DoNotOptimize(texte.data()); }
    void limiter_panneau() override {}
    void emettre(const std::string& trame_courante) override {
        benchmark::DoNotOptimize(trame_courante.data());
    }
};

// Argument 1: NMEA checksum and today's date (pinned), the options a standard bench runs with.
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
    Options_sortie options;
    if (state.range(0) == 1) {
        options.somme = Somme_controle::NMEA;
        options.date_du_jour = true;
    }
    const Source_date date = [] { return Date_jour{22, 12, 2026}; };
    const Horloge_precise precise = horloge_precise(horloge);
    for (auto _ : state) {
        // Keep the step at one second so the position moves at every tick.
        etat.Heure_courante_s = 50709;
        reponse_au_QLN(etat, trame_courante, precise, sortie, options, date);
    }
    benchmark::DoNotOptimize(trame_courante);
}
BENCHMARK(BM_tick)->Arg(0)->Arg(1);

// Every sentence at 10 fixes a second, a real checksum, the GN talker and a fault.
Options_sortie toutes_trames() {
    Options_sortie options;
    options.somme = Somme_controle::NMEA;
    options.talker = Talker::GN;
    options.cadence = 10;
    options.trames = {true, true, true, true};
    options.defauts.somme_fausse = 7;
    return options;
}

void ticks_a_10_hz(benchmark::State& state, const Options_sortie& options) {
    Etat_simulation etat;
    Parametres_vivants vivants;
    vivants.V_Horizontale = 100;
    vivants.Nb_sat = 9;
    int32_t ms = 0;
    const Horloge_precise horloge = [&ms] { return Instant_horloge{"14:05:10", ms}; };
    Valider_position(etat, Parametres_init{}, vivants, horloge);
    Sortie_sans_es sortie;
    std::string trame_courante;
    for (auto _ : state) {
        ms = (ms + 100) % 1000;
        reponse_au_QLN(etat, trame_courante, horloge, sortie, options);
    }
    benchmark::DoNotOptimize(trame_courante);
}

void BM_tick_toutes_trames(benchmark::State& state) {
    ticks_a_10_hz(state, toutes_trames());
}
BENCHMARK(BM_tick_toutes_trames);

// The same with the eleven sentences in the 4.11 layout and eight templates of one's own: at most
// twice the tick above.
void BM_tick_toutes_trames_et_gabarits(benchmark::State& state) {
    Options_sortie options = toutes_trames();
    options.trames.HDT = options.trames.GST = options.trames.GNS = options.trames.TXT = true;
    options.version = Version_nmea::v4_11;
    for (const char* g :
         {"PSIMA,{time},{lat},{ns},{lon},{ew},{speed_kn:1}", "PSIMB,{lat_deg},{lon_deg},{alt:1}",
          "PSIMC,{speed_kmh},{speed_ms},{course},{climb}", "PSIMD,{sats},{hdop},{quality},{status}",
          "PSIME,{count},{date},{time}", "PSIMF,{lat_deg:9},{lon_deg:9}", "!PSIMG,{course:2},{speed_kn:3}",
          "PSIMH,CONSTANT,TEXT,ONLY"})
        options.gabarits.push_back(std::get<Gabarit>(lire_gabarit(g)));
    ticks_a_10_hz(state, options);
}
BENCHMARK(BM_tick_toutes_trames_et_gabarits);

} // namespace
