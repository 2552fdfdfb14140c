// Load time and peak memory of a GPX route of 10^4, 10^5 and 10^6 points: read, checked and
// prepared for following (every leg's geodesic length). Run twice: the first run writes FILE,
// the second loads it (the peak memory is the process's); "times" reads the points' times too,
// as --route-timing=times does. A FILE ending in .csv is a CSV route of the same points:
//     probe_itineraire 1000000 /tmp/route.gpx [times]
#include "lecture_itineraire.h"
#include "route_synthetique.h"

#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>

namespace {

long pic_ko() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    const int n = std::atoi(argv[1]);
    const QString chemin = QString::fromLocal8Bit(argv[2]);
    if (!QFile::exists(chemin)) {
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(chemin.endsWith(QLatin1String(".csv")) ? route_synthetique_csv(n) : route_synthetique(n));
        return 0;
    }
    const long avant = pic_ko();
    QElapsedTimer chrono;
    chrono.start();
    const bool temps = argc > 3 && std::strcmp(argv[3], "times") == 0;
    const Lecture_itineraire lu = lire_itineraire(chemin, {0, temps});
    if (!lu.itineraire) {
        std::fprintf(stderr, "%s\n", qPrintable(lu.erreur));
        return 1;
    }
    const Itineraire itineraire(lu.itineraire->points, temps);
    const qint64 ms = chrono.elapsed();
    std::printf(
        "%d points (%lld bytes): loaded in %lld ms, peak memory %ld MB (+%ld MB for the load), %.1f km\n", n,
        static_cast<long long>(QFile(chemin).size()), static_cast<long long>(ms), pic_ko() / 1024,
        (pic_ko() - avant) / 1024, itineraire.longueur_m() / 1000);
    return 0;
}
