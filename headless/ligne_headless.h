#pragma once
// The command line of a run without a window.
#include "reglages_headless.h"

#include <QString>
#include <QStringList>

#include <optional>

// True when the command line asks for a run without a window (--headless).
bool demande_headless(const QStringList& arguments);

struct Resultat_headless {
    std::optional<Reglages_headless> reglages; // empty: refused
    QString refus;                             // one line for stderr
};

// The first element is the program's name, as in argv.
Resultat_headless analyser_ligne_headless(const QStringList& arguments);

// Exit code of a refused command line.
inline constexpr int code_refus_headless = 2;
