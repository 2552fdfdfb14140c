#pragma once
// Dilutions of precision from the satellites' directions: the least-squares geometry of east,
// north, up and one receiver-clock column.
#include <optional>
#include <span>

struct Direction_satellite {
    double azimut = 0, elevation = 0; // degrees
};

struct Dops {
    double PDOP = 0, HDOP = 0, VDOP = 0;
};

// Nothing with fewer than four satellites or a geometry that fixes nothing (all in one cone).
std::optional<Dops> calculer_dops(std::span<const Direction_satellite> satellites);
