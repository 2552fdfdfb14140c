#pragma once
// What the command line gives the window before it runs: field presets, options, the port.
#include "reglages.h"

class Tsimu_gps;

// Sets the controls named by the presets, as the operator would before validating.
void appliquer_prereglages(Tsimu_gps& fenetre, const Prereglages& p);
