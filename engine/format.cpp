#include "format.h"

#include "binaire80.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

__extension__ typedef unsigned __int128 u128;

constexpr int chiffres_significatifs = 18;

struct Puissances_de_dix {
    u128 p[39];
    constexpr Puissances_de_dix() : p{} {
        u128 v = 1;
        for (auto& x : p) {
            x = v;
            v *= 10;
        }
    }
};
constexpr Puissances_de_dix dix{};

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

// round(a x 10^q), halves away from zero, computed exactly from a's binary significand;
// false when the product does not fit in 128 bits.
bool arrondi_decimal(uint64_t M, int E, int q, u128& resultat, u128& tronque) {
    if (q < 0 || q > 38 || M > ~static_cast<u128>(0) / dix.p[q]) {
        return false;
    }
    const u128 n = M * dix.p[q];
    if (E >= 0) {
        if (E >= 64 || (n >> (127 - E)) != 0) {
            return false;
        }
        tronque = resultat = n << E;
        return true;
    }
    const int s = -E;
    if (s >= 128) {
        return false;
    }
    tronque = n >> s;
    const u128 reste = n & ((static_cast<u128>(1) << s) - 1);
    resultat = tronque + (reste >= (static_cast<u128>(1) << (s - 1)) ? 1 : 0);
    return true;
}

// |v| x 10^decimales rounded as texte_fixe says, by exact integer arithmetic; false when the
// value lies outside its reach (very large or very small magnitudes).
bool chiffres_exacts(long double a, int decimales, u128& r) {
    if (decimales > 15 || a >= 1e17L) {
        return false;
    }
    const Binaire80 b = decomposer(a);
    if (b.exposant == 0) {
        return false;
    }
    // a = M x 2^E; e is the exponent of a = m x 2^e with 0.5 <= m < 1.
    const int e = b.exposant - biais_binaire80 + 1;
    uint64_t M = b.mantisse;
    int E = e - 64;
    const int zeros = __builtin_ctzll(M);
    M >>= zeros;
    E += zeros;
    // floor((e - 1) log10 2): the leading digit's weight or one below it.
    const int p = ((e - 1) * 78913) >> 18;
    int q = chiffres_significatifs - 1 - p;
    u128 arrondi = 0, tronque = 0;
    if (!arrondi_decimal(M, E, q, arrondi, tronque)) {
        return false;
    }
    while (tronque >= dix.p[chiffres_significatifs]) {
        --q;
        if (!arrondi_decimal(M, E, q, arrondi, tronque)) {
            return false;
        }
    }
    // arrondi now holds the 18 significant digits at q decimals.
    if (q > decimales) {
        const u128 diviseur = dix.p[q - decimales];
        r = arrondi / diviseur;
        if (2 * (arrondi % diviseur) >= diviseur) {
            ++r;
        }
    } else {
        r = arrondi * dix.p[decimales - q];
    }
    return true;
}

// The same from the decimal digits printed by the C library, for the magnitudes out of reach
// of the exact path. 41 significant digits: the 19th is exact for every such value, and
// halves away from zero need only the first dropped digit.
std::string chiffres_imprimes(long double a, int decimales) {
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%.40Le", a);
    std::string chiffres;
    chiffres.reserve(42);
    const char* p = tampon;
    for (; *p != 'e'; ++p) {
        if (*p != '.') {
            chiffres.push_back(*p);
        }
    }
    int exposant = std::atoi(p + 1); // the first digit has weight 10^exposant
    const bool arrondir = chiffres[chiffres_significatifs] >= '5';
    chiffres.resize(chiffres_significatifs);
    if (arrondir && incrementer(chiffres)) {
        chiffres.pop_back();
        ++exposant;
    }
    std::string r = "0";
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
    return premier == std::string::npos ? "0" : r.substr(premier);
}

} // namespace

namespace {

// Digits of |v| x 10^decimales with the decimal point put in, the sign, and the padding.
std::string assembler(std::string r, int decimales, bool negatif, int largeur) {
    const bool zero = r.find_first_not_of('0') == std::string::npos;
    if (decimales > 0) {
        if (r.size() < static_cast<size_t>(decimales) + 1) {
            r.insert(0, static_cast<size_t>(decimales) + 1 - r.size(), '0');
        }
        r.insert(r.size() - static_cast<size_t>(decimales), 1, '.');
    }
    // A value that rounds to zero is shown without a sign.
    if (negatif && !zero) {
        r.insert(r.begin(), '-');
    }
    if (r.size() < static_cast<size_t>(largeur)) {
        r.insert(0, static_cast<size_t>(largeur) - r.size(), ' ');
    }
    return r;
}

} // namespace

std::string texte_fixe(long double v, int decimales, int largeur) {
    if (decimales < 0) {
        decimales = 0;
    }
    if (std::isnan(v) || std::isinf(v)) {
        return assembler(std::isnan(v) ? "NAN" : v < 0 ? "-INF" : "INF", 0, false, largeur);
    }
    const long double a = std::fabs(v);
    u128 r = 0;
    if (a != 0.0L && !chiffres_exacts(a, decimales, r)) {
        return assembler(chiffres_imprimes(a, decimales), decimales, v < 0, largeur);
    }
    // The usual case, without heap work: built from the right in a buffer. At most 33
    // digits (10^18 x 10^15), a point, a sign and the padding.
    char tampon[64];
    char* const fin = tampon + sizeof tampon;
    char* debut = fin;
    do {
        *--debut = static_cast<char>('0' + static_cast<int>(r % 10));
        r /= 10;
    } while (r != 0);
    const bool zero = (fin - debut) == 1 && *debut == '0';
    if (decimales > 0) {
        while (fin - debut < decimales + 1) {
            *--debut = '0';
        }
        std::memmove(debut - 1, debut, static_cast<size_t>(fin - debut - decimales));
        --debut;
        fin[-decimales - 1] = '.';
    }
    if (v < 0 && !zero) {
        *--debut = '-';
    }
    std::string texte;
    const auto longueur = static_cast<size_t>(fin - debut);
    if (longueur < static_cast<size_t>(largeur)) {
        texte.assign(static_cast<size_t>(largeur) - longueur, ' ');
    }
    texte.append(debut, longueur);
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
    const Binaire80 b = decomposer(a);
    if (b.exposant == 0) {
        return resultat; // subnormal: far below a ten-millionth
    }
    // a = M x 2^-decalage exactly, with M the 64-bit significand.
    const uint64_t M = b.mantisse;
    const int decalage = biais_binaire80 + 63 - b.exposant;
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

std::optional<long double> nombre_champ(const std::string& texte) {
    double v = 0;
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), v);
    if (erreur != std::errc() || fin != texte.data() + texte.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}
