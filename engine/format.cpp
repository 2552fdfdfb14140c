#include "format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

__extension__ typedef unsigned __int128 u128;

// Adds one unit to the last digit of a decimal digit string; true when it grew a digit.
bool incrementer(std::string& chiffres) {
    for (auto i = chiffres.size(); i-- > 0;) {
        if (chiffres[i] != '9') {
            ++chiffres[i];
            return false;
        }
        chiffres[i] = '0';
    }
    chiffres.insert(chiffres.begin(), '1');
    return true;
}

constexpr int chiffres_significatifs = 18;

} // namespace

std::string texte_fixe(long double v, int decimales, int largeur) {
    if (decimales < 0) {
        decimales = 0;
    }
    std::string texte;
    if (std::isnan(v)) {
        texte = "NAN";
    } else if (std::isinf(v)) {
        texte = v < 0 ? "-INF" : "INF";
    } else {
        // The integer R = |v| x 10^decimales, as decimal digits.
        std::string r = "0";
        if (v != 0.0L) {
            // 41 significant digits: the 19th is exact for every value we hold, and halves away
            // from zero need only the first dropped digit.
            char tampon[64];
            std::snprintf(tampon, sizeof tampon, "%.40Le", std::fabs(v));
            std::string chiffres;
            chiffres.reserve(42);
            const char* p = tampon;
            for (; *p != 'e'; ++p) {
                if (*p != '.') {
                    chiffres.push_back(*p);
                }
            }
            int exposant = std::atoi(p + 1); // first digit has weight 10^exposant
            const bool arrondir = chiffres[chiffres_significatifs] >= '5';
            chiffres.resize(chiffres_significatifs);
            if (arrondir && incrementer(chiffres)) {
                chiffres.pop_back();
                ++exposant;
            }
            // Index of the last digit kept at `decimales` decimals.
            const int dernier = exposant + decimales;
            if (dernier >= chiffres_significatifs - 1) {
                r = chiffres + std::string(static_cast<size_t>(dernier - (chiffres_significatifs - 1)), '0');
            } else if (dernier >= -1) {
                r = chiffres.substr(0, static_cast<size_t>(dernier + 1));
                if (r.empty()) {
                    r = "0";
                }
                if (chiffres[static_cast<size_t>(dernier + 1)] >= '5') {
                    incrementer(r);
                }
            }
            const auto premier = r.find_first_not_of('0');
            r = premier == std::string::npos ? "0" : r.substr(premier);
        }
        const bool negatif = v < 0 && r != "0";
        if (decimales > 0) {
            if (r.size() < static_cast<size_t>(decimales) + 1) {
                r.insert(0, static_cast<size_t>(decimales) + 1 - r.size(), '0');
            }
            r.insert(r.size() - static_cast<size_t>(decimales), 1, '.');
        }
        texte = negatif ? "-" + r : r;
    }
    if (texte.size() < static_cast<size_t>(largeur)) {
        texte.insert(0, static_cast<size_t>(largeur) - texte.size(), ' ');
    }
    return texte;
}

std::string texte_deux_chiffres(int32_t n) {
    return n >= 10 ? std::to_string(n) : "0" + std::to_string(n);
}

std::string texte_zeros(uint64_t n, int chiffres) {
    std::string texte = std::to_string(n);
    if (texte.size() < static_cast<size_t>(chiffres)) {
        texte.insert(0, static_cast<size_t>(chiffres) - texte.size(), '0');
    }
    return texte;
}

Sept_decimales arrondi_sept_decimales(long double x) {
    constexpr uint32_t dix_millions = 10000000;
    Sept_decimales resultat;
    const long double a = std::fabs(x);
    if (!(a > 0.0L)) {
        return resultat;
    }
    if (!std::isfinite(a) || a >= std::ldexp(1.0L, 64)) {
        // Far beyond any position the motion can reach: the whole part saturates.
        resultat.entier = std::numeric_limits<uint64_t>::max();
        return resultat;
    }
    int e = 0;
    const long double m = std::frexp(a, &e);
    // a = M x 2^-decalage exactly, with M the 64-bit significand.
    const auto M = static_cast<uint64_t>(std::ldexp(m, 64));
    const int decalage = 64 - e;
    const u128 produit = static_cast<u128>(M) * dix_millions; // below 2^88
    u128 q = 0;
    if (decalage == 0) {
        q = produit;
    } else if (decalage < 128) {
        q = produit >> decalage;
        const u128 reste = produit & ((static_cast<u128>(1) << decalage) - 1);
        if (reste >= (static_cast<u128>(1) << (decalage - 1))) {
            ++q;
        }
    }
    resultat.entier = static_cast<uint64_t>(q / dix_millions);
    resultat.fraction = static_cast<uint32_t>(q % dix_millions);
    return resultat;
}
