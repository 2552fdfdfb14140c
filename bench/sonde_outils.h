#pragma once
// What the probes share: a reader of the pseudo-terminal's far end with time stamps,
// percentiles, a process's CPU time and resident memory, and a wait that serves events.
#include "memoire_status.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

using Horloge_stable = std::chrono::steady_clock;

struct Morceau {
    Horloge_stable::time_point quand;
    ssize_t octets;
};

// Polls `fd` on a thread of its own until destroyed; `lisible` reads what waits each time.
class Fil_lecture {
public:
    Fil_lecture(int fd, std::function<void(int)> lisible)
        : fd_(fd), lisible_(std::move(lisible)), fil_([this] { boucle(); }) {}
    ~Fil_lecture() {
        fin_ = true;
        fil_.join();
    }
    Fil_lecture(const Fil_lecture&) = delete;
    Fil_lecture& operator=(const Fil_lecture&) = delete;

private:
    void boucle() {
        while (!fin_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0)
                lisible_(fd_);
        }
    }
    int fd_;
    std::function<void(int)> lisible_;
    std::atomic<bool> fin_{false};
    std::thread fil_;
};

// Reads the far end until told to stop; one time stamp per read.
class Lecteur {
public:
    explicit Lecteur(int fd) : fil_(fd, [this](int f) { lire(f); }) {}
    std::vector<Morceau> prendre() {
        std::lock_guard verrou(m_);
        return std::exchange(morceaux_, {});
    }
    long long total() const { return total_; }

private:
    void lire(int fd) {
        char tampon[8192];
        const ssize_t lu = ::read(fd, tampon, sizeof tampon);
        const auto t = Horloge_stable::now();
        if (lu > 0) {
            total_ += lu;
            std::lock_guard verrou(m_);
            morceaux_.push_back({t, lu});
        }
    }
    std::atomic<long long> total_{0};
    std::mutex m_;
    std::vector<Morceau> morceaux_;
    Fil_lecture fil_; // last: its thread stops before the rest goes
};

inline double ms(Horloge_stable::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

inline double centile(std::vector<double> v, double p) {
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    const size_t i =
        std::min(v.size() - 1, static_cast<size_t>(std::ceil(p * static_cast<double>(v.size())) - 1));
    return v[i];
}

// RUSAGE_SELF: the whole process; RUSAGE_THREAD: the calling thread only.
inline double cpu_s(int qui = RUSAGE_SELF) {
    rusage u{};
    getrusage(qui, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// utime + stime of a process, in seconds.
inline double cpu_processus(long long pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string tout((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const size_t fin = tout.rfind(')');
    if (fin == std::string::npos)
        return -1;
    std::vector<std::string> champs;
    size_t i = fin + 2;
    while (i < tout.size()) {
        const size_t j = tout.find(' ', i);
        champs.push_back(tout.substr(i, j - i));
        if (j == std::string::npos)
            break;
        i = j + 1;
    }
    // Fields 14 and 15 of the file; the list starts at field 3.
    if (champs.size() < 13)
        return -1;
    return (std::stod(champs[11]) + std::stod(champs[12])) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

inline long rss_ko(const std::string& status = "/proc/self/status") {
    return memoire_ko("VmRSS:", status);
}

// Milliseconds of the day that "$GPGGA,hhmmss.cc,..." names, or -1.
inline int64_t instant_nomme_ms(const std::string& gga) {
    if (gga.size() < 16 || gga[13] != '.')
        return -1;
    const int hh = std::stoi(gga.substr(7, 2)), mn = std::stoi(gga.substr(9, 2)),
              ss = std::stoi(gga.substr(11, 2)), cc = std::stoi(gga.substr(14, 2));
    return ((int64_t{hh} * 60 + mn) * 60 + ss) * 1000 + cc * 10;
}

inline void attendre(int millisecondes) {
    QTimer::singleShot(millisecondes, qApp, &QCoreApplication::quit);
    QApplication::exec();
}

// Bursts: reads closer than 100 ms belong together. Prints the periods between bursts and the
// spread within each; gives the number of bursts.
inline size_t imprimer_salves(const std::vector<Morceau>& morceaux) {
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
    return salves.size();
}
