#pragma once
#include "etat_simulation.h"
#include "horloge.h"

// Texts that validation shows.
struct Textes_validation {
    std::string Label_Heure_a_init, Label_Heure_Courante;
    std::string Label_Lat_dec, Label_Long_dec;
    std::string Label_Altitude_Courante;
    Textes_date date;
    std::string Label_Lat_courante, Label_Long_courante;
};

// Time origin, initial fix and live values of a validation. The caller has already set
// Validation_faite and the buttons; it runs the port step and the timer afterwards.
// Throws Erreur_conversion from the time split, with the time texts already written.
Textes_validation Valider_position(Etat_simulation& etat, const Parametres_init& init,
                                   const Parametres_vivants& vivants, const Horloge& horloge);

// The same with the clock read to the millisecond, the origin of the first step at a rate.
Textes_validation Valider_position(Etat_simulation& etat, const Parametres_init& init,
                                   const Parametres_vivants& vivants, const Horloge_precise& horloge);
