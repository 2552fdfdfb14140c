#pragma once
// The program without any window or display: one run over QCoreApplication.
#include "reglages.h"
#include "vues_headless.h"

// Returns the process's exit code.
// `vues` draws the pictures asked for, and may give the application object they need.
int lancer_sans_fenetre(int& argc, char** argv, const Reglages& reglages, Vues_headless vues = {});
