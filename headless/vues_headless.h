#pragma once
// The pictures of a run without a window, given by the program that links the drawing (the
// headless libraries stay free of Qt GUI): the application object it needs, the lines of each
// burst as sent, and the end of the run, which writes the pictures and says what failed.
#include "ciel_calcule.h"
#include "itineraire.h"

#include <QCoreApplication>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct Vues_headless {
    std::function<std::unique_ptr<QCoreApplication>(int& argc, char** argv)> application;
    std::function<void(const std::vector<std::string>& lignes)> rafale;
    std::function<QStringList()> fin; // the failures, one text each
    // The route followed, once loaded; none when the run follows none.
    std::function<void(const Itineraire* route)> route;
    // Where the receiver truly was for the burst just handed, with position noise on.
    std::function<void(const Position_geo& vraie)> vraie;

    bool actives() const { return static_cast<bool>(fin); }
};
