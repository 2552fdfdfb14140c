#pragma once
// For the probes that run the window: its dependencies with the errors it reports counted in
// `erreurs` and printed as they come.
#include "simulateur_gps.h"

#include <cstdio>

inline Tsimu_gps::Dependances erreurs_comptees(int& erreurs) {
    Tsimu_gps::Dependances d;
    d.rapporteur = [&erreurs](const QString& texte) {
        ++erreurs;
        std::fprintf(stderr, "error: %s\n", qPrintable(texte));
    };
    return d;
}
