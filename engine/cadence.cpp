#include "cadence.h"

#include "format.h"

#include <algorithm>

int32_t millisecondes_du_jour(int32_t secondes_du_jour, int32_t millisecondes) {
    const int64_t total = static_cast<int64_t>(secondes_du_jour) * 1000 + std::clamp(millisecondes, 0, 999);
    return static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

int32_t pas_de_temps_ms(int32_t precedent_ms, int32_t courant_ms) {
    const int64_t difference = static_cast<int64_t>(courant_ms) - precedent_ms;
    if (difference >= 0) {
        return static_cast<int32_t>(std::min<int64_t>(difference, INT32_MAX));
    }
    if (difference < -millisecondes_par_jour / 2) {
        return static_cast<int32_t>(std::max<int64_t>(difference + millisecondes_par_jour, 0));
    }
    // A clock set back: no motion for this step rather than a day of it.
    return 0;
}

void noter_capture_ms(Etat_simulation& etat, int32_t millisecondes) {
    etat.Heure_precedente_ms = etat.Heure_courante_ms;
    etat.Heure_courante_ms = millisecondes_du_jour(etat.Heure_courante_s, millisecondes);
    etat.Delta_t_ms = pas_de_temps_ms(etat.Heure_precedente_ms, etat.Heure_courante_ms);
}

std::string champ_heure_centiemes(const Etat_simulation& etat) {
    const int32_t centiemes = (etat.Heure_courante_ms % 1000 + 1000) % 1000 / 10;
    return etat.Heure_hh + etat.Heure_mn + etat.Heure_ss + "." +
           texte_zeros(static_cast<uint64_t>(centiemes), 2);
}
