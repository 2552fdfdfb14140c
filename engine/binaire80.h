#pragma once
// The fields of an x86 extended-precision value, read without the library's slow paths.
#include <cstdint>
#include <cstring>

struct Binaire80 {
    uint64_t mantisse = 0; // explicit leading bit at bit 63 for normal values
    uint16_t exposant = 0; // biased by 16383; 0 for zero and subnormals, 0x7FFF for inf/NaN
    bool negatif = false;
};

inline Binaire80 decomposer(long double v) {
    unsigned char octets[sizeof(long double)];
    std::memcpy(octets, &v, sizeof octets);
    Binaire80 b;
    std::memcpy(&b.mantisse, octets, 8);
    uint16_t signe_exposant = 0;
    std::memcpy(&signe_exposant, octets + 8, 2);
    b.exposant = signe_exposant & 0x7FFF;
    b.negatif = (signe_exposant & 0x8000) != 0;
    return b;
}

inline long double composer(const Binaire80& b) {
    unsigned char octets[sizeof(long double)] = {};
    std::memcpy(octets, &b.mantisse, 8);
    const uint16_t signe_exposant = static_cast<uint16_t>(b.exposant | (b.negatif ? 0x8000 : 0));
    std::memcpy(octets + 8, &signe_exposant, 2);
    long double v = 0.0L;
    std::memcpy(&v, octets, sizeof v);
    return v;
}

inline constexpr int biais_binaire80 = 16383;
