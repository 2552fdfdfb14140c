#pragma once
#include "bruit_position.h"
#include "ciel_calcule.h"

#include <cstdint>
#include <string>

// What a run keeps of the sky between bursts: the error's process, the latest sky, and the days
// the time of day went past midnight while the date field stayed.
struct Etat_ciel {
    Bruit_position bruit;
    Ciel_calcule dernier;
    std::string date_precedente;
    int32_t jours_ajoutes = 0;
};
