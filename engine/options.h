#pragma once
// What the operator can change in the output beyond the original program. Every default keeps
// the original bytes, texts and timing.
#include "trames.h"

struct Options_sortie {
    Somme_controle somme = Somme_controle::CS;
    bool heure_utc = false;    // time captures in UTC instead of local time
    bool date_du_jour = false; // the date field from today's date instead of the day/month/year fields
};
