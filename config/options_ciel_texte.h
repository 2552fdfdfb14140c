#pragma once
// The text forms of the sky's options: the constellations' list, the error in metres, and the
// YUMA almanac read from its file.
#include "options_ciel.h"

#include <QString>

#include <optional>

// "GPS,GLONASS,GALILEO,BEIDOU", any of them in any order, at least one; nothing for another name.
std::optional<uint32_t> lire_constellations(const QString& v);
// Those on, in that order.
QString texte_constellations(uint32_t constellations);

// "2.5": metres 0 to 1000, two decimals at most.
std::optional<double> lire_metres_bruit(const QString& v);
QString texte_metres_bruit(double m);

// The almanac at `chemin` read into `o` (an empty path gives back the built-in orbits); the
// refusal names the file and the line.
std::optional<QString> charger_almanach(const QString& chemin, Options_ciel& o);
