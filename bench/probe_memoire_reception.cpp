// Memory probe, run by hand: 1,000,000 NMEA-like lines (or the number given) received in
// 2048-byte chunks by a receive pane set up and sized as the window's. Prints the resident
// memory before and after, the pane's size, and the handler's CPU time per chunk over 1000
// chunks at the start and at tenths of the run (mean, median, 99th percentile).
// Runs without a display: QT_QPA_PLATFORM=offscreen.
// Usage: probe_memoire_reception [lines]
#include "memoire_status.h"
#include "reception.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

// CPU time of this thread: other programs running meanwhile do not count.
double cpu_us() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

struct Resume {
    double moyenne, mediane, p99;
};

Resume resumer(const std::vector<double>& v, size_t debut, size_t n) {
    std::vector<double> t(v.begin() + static_cast<std::ptrdiff_t>(debut),
                          v.begin() + static_cast<std::ptrdiff_t>(debut + n));
    if (t.empty())
        return {0, 0, 0};
    double s = 0;
    for (const double x : t)
        s += x;
    std::sort(t.begin(), t.end());
    return {s / static_cast<double>(t.size()), t[t.size() / 2], t[t.size() * 99 / 100]};
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const long long lignes = argc > 1 ? std::atoll(argv[1]) : 1000000;
    QPlainTextEdit memo;
    preparer_reception(memo);
    memo.resize(220, 132);
    memo.show();
    QCoreApplication::processEvents();
    const long avant = memoire_ko("VmRSS:");

    QByteArray flot;
    std::vector<double> couts;
    long long faites = 0;
    for (long long i = 0; faites < lignes; ++i) {
        flot += "$GPRMC,140509.00,A,4528.2066,N,00205.7045,E,54.00,45.0,150904,-1.6,E,A*" +
                QByteArray::number(i % 100) + "\r\n";
        ++faites;
        while (flot.size() >= 2048 || (faites == lignes && !flot.isEmpty())) {
            const int32_t n = static_cast<int32_t>(std::min<qsizetype>(flot.size(), 2048));
            const double t0 = cpu_us();
            CommPortDriverReceiveData(memo, flot.constData(), n);
            couts.push_back(cpu_us() - t0);
            flot.remove(0, n);
            // The window serves its events between two polls.
            QCoreApplication::processEvents();
        }
    }
    std::printf("%lld lines in %zu chunks: %d blocks kept\n", lignes, couts.size(),
                memo.document()->blockCount());
    std::printf("resident memory: %ld kB before, %ld kB after, peak %ld kB\n", avant, memoire_ko("VmRSS:"),
                memoire_ko("VmHWM:"));
    // 1000 chunks at the start, then ending at each tenth of the run: the pane is full from
    // 100,000 lines (a tenth of the default run) on.
    const size_t n = std::min<size_t>(1000, couts.size());
    for (int dixieme = 0; dixieme <= 10; dixieme += dixieme < 2 ? 1 : 4) {
        const size_t fin = std::max(n, couts.size() * static_cast<size_t>(dixieme) / 10);
        const Resume r = resumer(couts, fin - n, n);
        std::printf("handler per chunk, chunks %zu to %zu: mean %.1f us, median %.1f, p99 %.1f\n", fin - n,
                    fin - 1, r.moyenne, r.mediane, r.p99);
    }
    return 0;
}
