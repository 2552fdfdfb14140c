#include "echeancier.h"

int32_t periode_ms(int32_t cadence) {
    return cadence > 0 ? 1000 / cadence : 1000;
}

int64_t prochaine_echeance_ms(int64_t maintenant_ms, int32_t periode_ms) {
    const int64_t p = periode_ms > 0 ? periode_ms : 1000;
    // Floor division, so that an instant before the origin still finds the slot after it.
    const int64_t rang = maintenant_ms >= 0 ? maintenant_ms / p : -((-maintenant_ms + p - 1) / p);
    return (rang + 1) * p;
}

double duree_sur_la_ligne_ms(int64_t octets, int32_t baud) {
    return baud > 0 ? static_cast<double>(octets) * 11 * 1000 / baud : 0;
}

bool tient_sur_la_ligne(int64_t octets_par_rafale, int32_t periode_ms, int32_t baud) {
    return duree_sur_la_ligne_ms(octets_par_rafale, baud) < periode_ms;
}
