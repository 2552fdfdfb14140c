#pragma once
// Readable texts for the parameters of table tests: ctest puts them in the test names, so
// they stay short plain ASCII (other bytes and the characters CMake lists treat specially
// are written as xHH).
#include <cstdio>
#include <string>

inline std::string texte_lisible(const std::string& texte) {
    if (texte.empty()) {
        return "(vide)";
    }
    std::string r;
    for (const char c : texte) {
        const auto o = static_cast<unsigned char>(c);
        if (o < 0x20 || o > 0x7E || c == ';' || c == '"' || c == '\\' || c == '[' || c == ']' || c == '#' ||
            c == '$') {
            char b[8];
            std::snprintf(b, sizeof b, "x%02X", o);
            r += b;
        } else {
            r += c;
        }
    }
    return r;
}

inline std::string reel_lisible(long double v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.21Lg", v);
    return b;
}
