#include "tick.h"

#include "format.h"
#include "mouvement.h"
#include "trames.h"

void reponse_au_QLN(Etat_simulation& etat, std::string& trame_courante, const Horloge& horloge,
                    Sortie_tick& sortie) {
    // Counter; wraps instead of overflowing after 2^31 ticks.
    etat.nb_trames_emises = static_cast<int32_t>(static_cast<uint32_t>(etat.nb_trames_emises) + 1u);
    sortie.afficher(Affichage::nb_trames_emises, std::to_string(etat.nb_trames_emises));

    // Time step. A text that cannot be split stops the tick here, with the previous
    // capture moved to Heure_precedente_s and the current one unchanged.
    etat.Heure_courante_txt = horloge();
    etat.Heure_precedente_s = etat.Heure_courante_s;
    etat.Heure_courante_s = Decoupage_heure(etat, etat.Heure_courante_txt);
    etat.Delta_t = pas_de_temps(etat.Heure_precedente_s, etat.Heure_courante_s);
    sortie.afficher(Affichage::Heure_Courante,
                    etat.Heure_courante_txt + " (" + std::to_string(etat.Heure_courante_s) + "s)");

    const Textes_altitude altitude = avancer_altitude(etat);
    sortie.afficher(Affichage::Altitude_Courante, altitude.Label_Altitude_Courante);
    sortie.afficher(Affichage::alt_pieds, altitude.Label_alt_pieds);

    std::string Label_distance;
    const Reel48 Distance_pas = avancer_distance(etat, Label_distance);
    sortie.afficher(Affichage::distance, Label_distance);

    avancer_position(etat, Distance_pas);

    Champs_tick champs;
    champs.latitude = champs_latitude(etat.Lat_courante);
    sortie.afficher(Affichage::Lat_c_T, champs.latitude.label_decimal);
    sortie.afficher(Affichage::Lat_courante, champs.latitude.label_dms);
    champs.longitude = champs_longitude(etat.Long_courante);
    sortie.afficher(Affichage::Long_c_T, champs.longitude.label_decimal);
    sortie.afficher(Affichage::Long_courante, champs.longitude.label_dms);

    champs.autres = champs_trame(etat);

    sortie.limiter_panneau();
    // Each sentence is handed over before the next box is looked at; a failed hand-over
    // ends the tick.
    if (sortie.trame_cochee(Trame::GPGGA)) {
        trame_courante = composer_GPGGA(champs);
        sortie.emettre(trame_courante);
    }
    if (sortie.trame_cochee(Trame::GPVTG)) {
        trame_courante = composer_GPVTG(champs);
        sortie.emettre(trame_courante);
    }
    if (sortie.trame_cochee(Trame::GPRMC)) {
        trame_courante = composer_GPRMC(champs);
        sortie.emettre(trame_courante);
    }
}
