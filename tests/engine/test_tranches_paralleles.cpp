// Work cut into slices on several threads: every step done once, and a long route's lengths (its
// legs worked out that way) the sums along the equator, where a geodesic's length is the
// equatorial radius times the longitude difference.
#include "itineraire.h"
#include "tranches_paralleles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <vector>

TEST(TranchesParalleles, EachStepOnce) {
    struct Cas {
        std::size_t n, par_fil;
    };
    for (const Cas c : {Cas{0, 10}, Cas{1, 10}, Cas{9, 10}, Cas{100, 1}, Cas{1000003, 1000}, Cas{5, 0}}) {
        std::vector<std::atomic<int>> faits(c.n);
        en_tranches_paralleles(c.n, c.par_fil, [&faits](std::size_t debut, std::size_t fin) {
            for (std::size_t i = debut; i < fin; ++i)
                ++faits[i];
        });
        for (std::size_t i = 0; i < c.n; ++i)
            ASSERT_EQ(faits[i], 1) << "n " << c.n << ", step " << i;
    }
}

TEST(TranchesParalleles, LongRouteLengthsAlongTheEquator) {
    constexpr double a = 6378137; // WGS84
    std::vector<Point_itineraire> points;
    double lon = -170;
    for (int i = 0; i < 400000; ++i) {
        points.push_back({0, lon, std::nullopt, std::nullopt});
        if (i % 1000 == 7)
            points.push_back({0, lon, std::nullopt, std::nullopt}); // merged
        lon += 0.0001 * (1 + i % 3);
    }
    const Itineraire route(points);
    ASSERT_EQ(route.nombre(), 400000u);
    for (std::size_t i = 0; i < route.nombre(); i += 997) {
        const double attendu = a * (route.sommet(i).lon + 170) * std::numbers::pi / 180;
        ASSERT_NEAR(route.sommet(i).cumul, attendu, 1e-3) << "point " << i;
    }
    EXPECT_NEAR(route.longueur_m(), a * (route.sommets().back().lon + 170) * std::numbers::pi / 180, 1e-3);
}
