#pragma once
// A scenario's timeline as read: at each time after validation, the changes that apply together
// before the first burst at or after it.
#include <QString>

#include <cstdint>
#include <vector>

struct Option;

// One change: a row of the table and the value its type takes ("on" or "off" for a flag).
struct Changement_scenario {
    const Option* option = nullptr;
    QString valeur;
};

struct Echeance_scenario {
    int64_t ms = 0;
    QString temps; // the key as written
    QString texte; // the changes as written
    std::vector<Changement_scenario> changements;
    bool arret = false; // `stop`: the run ends there, after the changes
};

// In time order; keys at one time keep the file's order.
using Chronologie = std::vector<Echeance_scenario>;
