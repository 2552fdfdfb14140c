#pragma once
// The sentences a tick sends as the options' three check boxes select them.
#include "tick.h"

// The options with GGA, VTG and RMC selected as the three check boxes say.
inline Options_sortie avec_cases(Options_sortie options, const bool (&cochees)[3]) {
    options.trames.GGA = cochees[0];
    options.trames.VTG = cochees[1];
    options.trames.RMC = cochees[2];
    return options;
}
