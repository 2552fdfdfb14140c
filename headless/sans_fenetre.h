#pragma once
// The program without any window or display: one run over QCoreApplication.
#include "reglages.h"

// Returns the process's exit code.
int lancer_sans_fenetre(int& argc, char** argv, const Reglages& reglages);
