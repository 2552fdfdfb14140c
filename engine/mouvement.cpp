#include "mouvement.h"

#include "format.h"

namespace {

Estime& estime_du_mouvement(Etat_simulation& etat, Mouvement modele) {
    auto* estime = dynamic_cast<Estime*>(etat.source_mouvement.get());
    if (!estime || estime->modele() != modele) {
        std::unique_ptr<Estime> nouvelle = nouvelle_estime(modele);
        if (estime) {
            nouvelle->poser_sens_inverse(estime->Sens_inverse());
        }
        estime = nouvelle.get();
        etat.source_mouvement.remplacer(std::move(nouvelle));
    }
    return *estime;
}

} // namespace

int32_t pas_de_temps(int32_t Heure_precedente_s, int32_t Heure_courante_s) {
    const int32_t difference =
        static_cast<int32_t>(static_cast<int64_t>(Heure_courante_s) - Heure_precedente_s);
    if (difference >= 0) {
        return difference;
    }
    // The seconds of the day restart at midnight: 23:59:59 then 00:00:00 is one second, so a
    // fall of more than half a day (late capture, then an early one) gets one day added.
    if (difference < -secondes_par_jour / 2) {
        return difference + secondes_par_jour;
    }
    // Any other fall is a clock set back (by hand, by the end of summer time): no motion for
    // this tick rather than a whole day of it; the captures move on as usual.
    return 0;
}

Source_mouvement& source_du_mouvement(Etat_simulation& etat, Mouvement modele) {
    Source_mouvement* source = etat.source_mouvement.get();
    if (source && !dynamic_cast<Estime*>(source)) {
        return *source;
    }
    return estime_du_mouvement(etat, modele);
}

void demarrer_mouvement(Etat_simulation& etat) {
    if (!etat.source_mouvement.get()) {
        etat.source_mouvement.remplacer(nouvelle_estime(Mouvement::plat));
    }
    Mouvement_realise& realise = etat;
    realise = etat.source_mouvement.get()->demarrer(etat, realise);
}

Textes_mouvement avancer_mouvement(Etat_simulation& etat, Mouvement modele, bool au_milliseconde) {
    Source_mouvement& source = source_du_mouvement(etat, modele);
    Mouvement_realise& realise = etat;
    realise = source.pas(etat, Duree_pas{etat.Delta_t, etat.Delta_t_ms, au_milliseconde}, realise);
    const Reel48 pieds = etat.Altitude_courante * 3.3L;
    return {texte_fixe(etat.Altitude_courante, 1, 5), texte_fixe(pieds, 1, 7),
            texte_fixe(etat.Distance, 0, 8)};
}

void avancer_position(Etat_simulation& etat, Reel48 Distance_pas, Mouvement mouvement) {
    estime_du_mouvement(etat, mouvement).deplacer(etat, etat, Distance_pas);
}

bool sens_inverse(const Etat_simulation& etat) {
    const auto* estime = dynamic_cast<const Estime*>(etat.source_mouvement.get());
    return estime && estime->Sens_inverse();
}
