#pragma once
// GSA and GSV for the sky from orbits: the satellites constellation by constellation.
#include "trames.h"
#include "trames_gnss.h"

#include <string>
#include <vector>

// One GSA per constellation chosen, each listing its own satellites used and repeating the same
// combined dilutions. Named GN with the GN talker, else by the constellation's own talker; with
// several constellations the NMEA 4.10 system ID closes each.
std::vector<std::string> composer_GSA_orbites(const Champs_gnss& g, Somme_controle somme, Talker talker,
                                              bool v4_11 = false);

// For each constellation chosen, its satellites in view by four, under its own talker (GP, GL,
// GA, GB); one sentence with a count of 0 when none is in view.
std::vector<std::string> composer_GSV_orbites(const Champs_gnss& g, Somme_controle somme, bool v4_11 = false);
