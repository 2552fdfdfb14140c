// Views probe, run by hand: the map redrawn with a trail of 100,000 fixes (a straight run and a
// wandering one, the wandering one with a route of 1,000 vertices and the true path of position
// noise beside it, 1200x900, CPU time of the thread: median and 99th percentile over 200 redraws),
// the sky with 40 satellites, and first the resident memory taken by 1,000,000 fixes (a day and more
// at 10 Hz) through the model as the bursts give them.
// Runs without a display: QT_QPA_PLATFORM=offscreen.
#include "dessin_carte.h"
#include "dessin_ciel.h"
#include "vues_rafale.h"

#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

long memoire_ko() {
    std::ifstream f("/proc/self/status");
    std::string ligne;
    while (std::getline(f, ligne))
        if (ligne.rfind("VmRSS:", 0) == 0)
            return std::stol(ligne.substr(6));
    return -1;
}

double cpu_ms() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

template <class F> void mesurer(const char* nom, F&& dessiner) {
    std::vector<double> temps;
    for (int i = 0; i < 200; ++i) {
        const double t0 = cpu_ms();
        dessiner();
        temps.push_back(cpu_ms() - t0);
    }
    std::sort(temps.begin(), temps.end());
    std::printf("%-40s median %.2f ms, p99 %.2f ms\n", nom, temps[100], temps[198]);
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    // First, before the redraws' memory is there to be reused.
    const long avant = memoire_ko();
    Modele_carte m;
    Modele_ciel c;
    char gga[128];
    for (int i = 0; i < 1'000'000; ++i) {
        std::snprintf(gga, sizeof gga, "$GPGGA,120000.00,%09.4f,N,%010.4f,E,1,08,1.0,0.0,M,0.0,M,,*CS",
                      4500.0 + i * 1e-4, 200.0 + i * 1e-4);
        donner_rafale(m, c, {gga});
    }
    std::printf("1,000,000 fixes: %zu points kept, resident memory +%ld KiB\n", m.trace().taille(),
                memoire_ko() - avant);
    QImage image(1200, 900, QImage::Format_RGB32);
    const char* noms[] = {"map, 100,000 fixes, straight", "map, 100,000 fixes, wandering",
                          "map, wandering, route and true path"};
    for (const int cas : {0, 1, 2}) {
        const bool errant = cas > 0, bruit = cas == 2;
        Modele_carte m;
        std::vector<Point_route> route;
        for (int i = 0; i < 100'000; ++i) {
            const double t = i * 1e-4;
            const Point_geo vraie{45 + t * 0.1 + (errant ? 0.01 * std::sin(t * 40) : 0),
                                  2 + t * 0.13 + (errant ? 0.01 * std::cos(t * 37) : 0)};
            m.ajouter_fix({{vraie.lat + (bruit ? 2e-5 * std::sin(i * 1.7) : 0),
                            vraie.lon + (bruit ? 2e-5 * std::cos(i * 2.3) : 0)},
                           {},
                           60.0,
                           20.0});
            if (bruit)
                m.ajouter_position_vraie(vraie);
            if (bruit && i % 100 == 0)
                route.push_back({vraie.lat, vraie.lon, 0});
        }
        m.definir_route(std::move(route));
        Vue_carte vue(1200, 900);
        vue.ajuster(*m.emprise());
        mesurer(noms[cas], [&] {
            QPainter p(&image);
            dessiner_carte(p, m, vue);
        });
    }
    Modele_ciel ciel;
    std::vector<Satellite_lu> sats;
    for (int i = 0; i < 40; ++i)
        sats.push_back({static_cast<Constellation_lue>(i % 4), i + 1, (i * 7) % 90 * 1.0,
                        (i * 37) % 360 * 1.0, 20 + i % 30, i % 3 == 0});
    ciel.definir(sats);
    mesurer("sky, 40 satellites", [&] {
        QPainter p(&image);
        dessiner_ciel(p, ciel, 1200, 900);
    });

    return 0;
}
