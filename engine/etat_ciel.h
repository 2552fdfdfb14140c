#pragma once
#include "bruit_position.h"
#include "ciel_calcule.h"

// What a run keeps of the sky between bursts: the error's process and the latest sky.
struct Etat_ciel {
    Bruit_position bruit;
    Ciel_calcule dernier;
};
