#pragma once
// Everything a run without a window is started with, as plain data.
#include "etat_simulation.h"
#include "face_session.h"

#include <cstdint>
#include <optional>

struct Reglages_headless {
    // The fields as the operator would set them; the defaults are the window's.
    Parametres_init init;
    Parametres_vivants vivants;
    int32_t sequence = 1;
    Selection_trames selection;
    std::optional<int32_t> port;         // 1..4, in place of RS232.cfg's line 1
    std::optional<int32_t> vitesse_port; // 4800 or 9600, in place of line 2

    std::optional<uint64_t> ticks;   // stop after this many ticks
    std::optional<int64_t> duree_ms; // stop after this long
    bool sortie_standard = false;    // the emitted bytes also on stdout
    bool bavard = false;             // one line per tick on stderr
};
