// Timing probe, run by hand: the window at sequence 1 sends to COM1, a pseudo-terminal whose
// far end is read on another thread with time stamps, for a given time (60 s by default).
// Prints the periods between bursts, the spread of each burst, the CPU share while running
// and while stopped, and the resident memory after a number of manual ticks (10000).
// Usage: probe_cadence [seconds] [manual ticks]
#include "champ_spin.h"
#include "pty_test.h"
#include "simulateur_gps.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Horloge_stable = std::chrono::steady_clock;

struct Morceau {
    Horloge_stable::time_point quand;
    ssize_t octets;
};

// Reads the far end until told to stop; one time stamp per read.
class Lecteur {
public:
    explicit Lecteur(int fd) : fd_(fd), fil_([this] { boucle(); }) {}
    ~Lecteur() {
        fin_ = true;
        fil_.join();
    }
    std::vector<Morceau> prendre() {
        std::lock_guard verrou(m_);
        return std::exchange(morceaux_, {});
    }
    long long total() const { return total_; }

private:
    void boucle() {
        char tampon[8192];
        while (!fin_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const ssize_t lu = ::read(fd_, tampon, sizeof tampon);
            const auto t = Horloge_stable::now();
            if (lu > 0) {
                total_ += lu;
                std::lock_guard verrou(m_);
                morceaux_.push_back({t, lu});
            }
        }
    }
    int fd_;
    std::atomic<bool> fin_{false};
    std::atomic<long long> total_{0};
    std::mutex m_;
    std::vector<Morceau> morceaux_;
    std::thread fil_;
};

double ms(Horloge_stable::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double centile(std::vector<double> v, double p) {
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    const size_t i =
        std::min(v.size() - 1, static_cast<size_t>(std::ceil(p * static_cast<double>(v.size())) - 1));
    return v[i];
}

double cpu_s() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

long rss_ko() {
    std::ifstream f("/proc/self/status");
    std::string ligne;
    while (std::getline(f, ligne))
        if (ligne.rfind("VmRSS:", 0) == 0)
            return std::stol(ligne.substr(6));
    return -1;
}

void attendre(int millisecondes) {
    QTimer::singleShot(millisecondes, qApp, &QCoreApplication::quit);
    QApplication::exec();
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int duree_s = argc > 1 ? std::atoi(argv[1]) : 60;
    const int ticks_manuels = argc > 2 ? std::atoi(argv[2]) : 10000;

    Dossier_travail dossier;
    Pty pty;
    if (!dossier.brancher(1, pty, 4800)) {
        std::fprintf(stderr, "no pseudo-terminal behind COM1\n");
        return 1;
    }

    int erreurs = 0;
    Tsimu_gps::Dependances d;
    d.rapporteur = [&](const QString& texte) {
        ++erreurs;
        std::fprintf(stderr, "error: %s\n", qPrintable(texte));
    };
    Tsimu_gps fenetre(heure_locale_systeme, std::move(d));
    fenetre.show();
    Lecteur lecteur(pty.maitre());

    // Timed emission at sequence 1.
    fenetre.findChild<QPushButton*>("Button1_Init")->click();
    const double cpu0 = cpu_s();
    const auto t0 = Horloge_stable::now();
    attendre(duree_s * 1000 + 200);
    const double part_marche = (cpu_s() - cpu0) / (ms(Horloge_stable::now() - t0) / 1000.0);
    const std::vector<Morceau> morceaux = lecteur.prendre();

    // Bursts: reads closer than 100 ms belong together.
    struct Salve {
        Horloge_stable::time_point debut, fin;
        long long octets;
    };
    std::vector<Salve> salves;
    for (const Morceau& m : morceaux) {
        if (salves.empty() || ms(m.quand - salves.back().fin) > 100)
            salves.push_back({m.quand, m.quand, 0});
        salves.back().fin = m.quand;
        salves.back().octets += m.octets;
    }
    std::vector<double> periodes, ecarts, etendues;
    for (size_t i = 0; i < salves.size(); ++i) {
        etendues.push_back(ms(salves[i].fin - salves[i].debut));
        if (i > 0) {
            periodes.push_back(ms(salves[i].debut - salves[i - 1].debut));
            ecarts.push_back(std::fabs(periodes.back() - 1000.0));
        }
    }
    std::printf("timed run: %d s at sequence 1, %zu bursts, %lld bytes, %zu reads\n", duree_s, salves.size(),
                lecteur.total(), morceaux.size());
    if (!periodes.empty()) {
        std::printf("period between bursts: median %.3f ms, min %.3f, max %.3f\n", centile(periodes, 0.5),
                    *std::min_element(periodes.begin(), periodes.end()),
                    *std::max_element(periodes.begin(), periodes.end()));
        std::printf("|period - 1000 ms|: median %.3f ms, p99 %.3f ms, max %.3f ms\n", centile(ecarts, 0.5),
                    centile(ecarts, 0.99), *std::max_element(ecarts.begin(), ecarts.end()));
    }
    if (!etendues.empty())
        std::printf("first to last byte within a burst: median %.3f ms, p99 %.3f ms, max %.3f ms\n",
                    centile(etendues, 0.5), centile(etendues, 0.99),
                    *std::max_element(etendues.begin(), etendues.end()));
    std::printf("CPU share while running at sequence 1: %.3f %%\n", 100.0 * part_marche);

    // Stopped: port open (its receive polling goes on), no timed emission.
    fenetre.findChild<Champ_spin*>("SpinEdit_sequence")->setValue(0);
    const double cpu1 = cpu_s();
    const auto t1 = Horloge_stable::now();
    attendre(10000);
    std::printf("CPU share while stopped (port open, no emission): %.3f %%\n",
                100.0 * (cpu_s() - cpu1) / (ms(Horloge_stable::now() - t1) / 1000.0));

    // Manual ticks, back to back.
    const long rss_avant = rss_ko();
    auto* manuel = fenetre.findChild<QPushButton*>("Button_update");
    const auto t2 = Horloge_stable::now();
    for (int i = 0; i < ticks_manuels; ++i) {
        manuel->click();
        if (i % 100 == 0)
            QCoreApplication::processEvents();
    }
    const double duree_ticks = ms(Horloge_stable::now() - t2);
    QCoreApplication::processEvents();
    std::printf(
        "%d manual ticks: %.1f ms in all, %.3f ms each; resident memory %ld kB before, %ld kB after\n",
        ticks_manuels, duree_ticks, duree_ticks / ticks_manuels, rss_avant, rss_ko());
    std::printf("errors reported: %d\n", erreurs);
    return erreurs == 0 ? 0 : 1;
}
