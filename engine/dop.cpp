#include "dop.h"

#include <array>
#include <cmath>
#include <utility>

namespace {

using Matrice4 = std::array<std::array<double, 4>, 4>;

// Gauss-Jordan with partial pivoting; nothing when the matrix is singular.
std::optional<Matrice4> inverse(Matrice4 m) {
    Matrice4 inv{};
    for (size_t i = 0; i < 4; ++i)
        inv[i][i] = 1;
    double echelle = 0;
    for (const auto& ligne : m)
        for (double v : ligne)
            echelle = std::fmax(echelle, std::fabs(v));
    for (size_t c = 0; c < 4; ++c) {
        size_t pivot = c;
        for (size_t l = c + 1; l < 4; ++l) {
            if (std::fabs(m[l][c]) > std::fabs(m[pivot][c]))
                pivot = l;
        }
        if (std::fabs(m[pivot][c]) <= 1e-12 * echelle)
            return std::nullopt;
        std::swap(m[c], m[pivot]);
        std::swap(inv[c], inv[pivot]);
        const double p = m[c][c];
        for (size_t k = 0; k < 4; ++k) {
            m[c][k] /= p;
            inv[c][k] /= p;
        }
        for (size_t l = 0; l < 4; ++l) {
            if (l == c)
                continue;
            const double f = m[l][c];
            for (size_t k = 0; k < 4; ++k) {
                m[l][k] -= f * m[c][k];
                inv[l][k] -= f * inv[c][k];
            }
        }
    }
    return inv;
}

} // namespace

std::optional<Dops> calculer_dops(std::span<const Direction_satellite> satellites) {
    if (satellites.size() < 4)
        return std::nullopt;
    constexpr double degre = 3.14159265358979323846 / 180;
    // G^T G summed row by row: each row is the line of sight (east, north, up) and the clock's 1.
    Matrice4 n{};
    for (const Direction_satellite& s : satellites) {
        const double ce = std::cos(s.elevation * degre);
        const std::array<double, 4> g = {ce * std::sin(s.azimut * degre), ce * std::cos(s.azimut * degre),
                                         std::sin(s.elevation * degre), 1.0};
        for (size_t l = 0; l < 4; ++l)
            for (size_t c = 0; c < 4; ++c)
                n[l][c] += g[l] * g[c];
    }
    const std::optional<Matrice4> q = inverse(n);
    if (!q)
        return std::nullopt;
    const double e = (*q)[0][0], nn = (*q)[1][1], u = (*q)[2][2];
    if (e < 0 || nn < 0 || u < 0)
        return std::nullopt;
    return Dops{std::sqrt(e + nn + u), std::sqrt(e + nn), std::sqrt(u)};
}
