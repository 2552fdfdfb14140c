#pragma once
// What the command line and simu_gps.ini give the window before it runs.
#include "fichier_ini.h"
#include "reglages.h"

class Tsimu_gps;

// Sets the controls named by the presets, as the operator would before validating.
void appliquer_prereglages(Tsimu_gps& fenetre, const Prereglages& p);

// The presets and the port and speed of this run.
void appliquer_reglages(Tsimu_gps& fenetre, const Reglages& r);

// The options and the outputs of simu_gps.ini with the command line's in their place, a note
// for what the file had wrong, and the file written again at each change from the Options
// menu or the Outputs dialog (the command line's values are never written back).
void brancher_fichier_ini(Tsimu_gps& fenetre, const Fichier_ini& ini, const Reglages& r);

// A note of the start-up after the one already shown, if any.
void ajouter_note(Tsimu_gps& fenetre, const QString& note);
