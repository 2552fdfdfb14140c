#pragma once
// Composition of the three sentences; each ends with "*CS" in place of a checksum.
#include "champs_position.h"
#include "champs_trame.h"

#include <string>

// Latitude and longitude fields of one tick, with the other fields.
struct Champs_tick {
    Champs_position latitude, longitude;
    Champs_trame autres;
};

std::string composer_GPGGA(const Champs_tick& c);
std::string composer_GPVTG(const Champs_tick& c);
std::string composer_GPRMC(const Champs_tick& c);
