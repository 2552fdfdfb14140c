#pragma once
// What the operator chooses of the sky and of the position's error. The defaults keep the fixed
// sky and a perfect position.
#include "ciel_orbites.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One bit per constellation, in the order of Constellation.
inline constexpr uint32_t bit_constellation(Constellation c) {
    return 1u << static_cast<unsigned>(c);
}

struct Options_ciel {
    bool orbites = false; // satellites on their orbits instead of the fixed sky
    uint32_t constellations = bit_constellation(Constellation::GPS);
    // A YUMA almanac in place of the built-in GPS orbits: its path, and its orbits once read.
    std::string almanach;
    std::shared_ptr<const std::vector<Orbite>> orbites_almanach;
    int32_t masque_deg = 5;    // below it a satellite is not in view
    double bruit_m = 0;        // standard deviation north and east, metres; 0: no error
    int32_t bruit_tau_s = 30;  // correlation time; 0: independent at every burst
    uint32_t bruit_graine = 0; // 0: a new sequence at every run
};
