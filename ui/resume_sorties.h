#pragma once
// The outputs besides the serial port in a few words, for the status bar.
#include "langues.h"

#include <QString>

class Groupe_sorties;

// "Sorties : virtuel gps-virtuel (écouteur branché), TCP 127.0.0.1:10110 (2 clients), ...";
// empty when every output is off.
QString resume_sorties(const Groupe_sorties& groupe, Langue langue);
