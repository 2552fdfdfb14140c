// Probe run by hand: the simulator at 10 Hz with all seven sentences on TCP, side by side with
// the floor (plancher_nmea: an absolute sleep to each slot, then the same bytes), in one run.
// Each program gets a TCP client here whose reads are stamped on the real-time clock; a burst's
// first read, less its 100 ms slot, is its latency. Two phases: idle, then with four busy loops
// (children of this probe, ended with the phase). For each program and phase: its CPU share
// (all its threads, from /proc/PID/task/*/schedstat), the latency's median and p99, the p99 of
// |period - 100 ms|; and the ratios to the floor.
// Also, in this process, the timer the session uses (its event in the event loop) against a
// thread's clock_nanosleep to the same slots: what the hand-over to the event loop costs.
// Usage: probe_plancher [seconds per phase (20)] [another Project1 to compare (e.g. an older
//        build; "" for none)] [window: 1 to run Project1's window too (off-screen, --start)]
//        [apart: 1 for the readers on processors of their own]
#include "minuterie_precise_qt.h"
#include "sonde_outils.h"

#include <QCoreApplication>

#include <arpa/inet.h>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <netinet/in.h>
#include <sched.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <vector>

namespace {

constexpr int64_t periode_ns = 100'000'000;
const char* const toutes = "--sentences=GGA,GSA,GSV,VTG,RMC,GLL,ZDA";

int64_t reel_ns() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

// Nanoseconds of CPU of every thread of the process.
int64_t cpu_ns(pid_t pid) {
    const std::string dossier = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = ::opendir(dossier.c_str());
    if (!d)
        return -1;
    int64_t total = 0;
    while (const dirent* e = ::readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        std::ifstream f(dossier + "/" + e->d_name + "/schedstat");
        long long ns = 0;
        if (f >> ns)
            total += ns;
    }
    ::closedir(d);
    return total;
}

uint16_t port_libre() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(s);
    return ntohs(a.sin_port);
}

// The working folders made, removed at the end.
std::vector<std::string> dossiers;

// A working folder of its own: COM1 leads nowhere, so only TCP carries the sentences.
std::string dossier_de_travail() {
    char modele[] = "/tmp/probe_plancher_XXXXXX";
    const std::string d = ::mkdtemp(modele);
    dossiers.push_back(d);
    std::ofstream(d + "/RS232.cfg") << "1\r\n9600\r\n";
    [[maybe_unused]] const int r = ::symlink((d + "/absent").c_str(), (d + "/COM1").c_str());
    return d;
}

// With `separes`, the readers of this probe have processors 0 to 3 each to themselves and the
// programs and busy loops the others: what a client on another machine would see. Without it,
// the system places them: a client woken by a send often waits behind the sender's next work.
bool separes = false;

void sur_les_autres_processeurs() {
    if (!separes)
        return;
    cpu_set_t c;
    CPU_ZERO(&c);
    for (int i = 4; i < CPU_SETSIZE && i < static_cast<int>(std::thread::hardware_concurrency()); ++i)
        CPU_SET(i, &c);
    ::sched_setaffinity(0, sizeof c, &c);
}

void sur_le_processeur(int i) {
    if (!separes)
        return;
    cpu_set_t c;
    CPU_ZERO(&c);
    CPU_SET(i % 4, &c);
    ::sched_setaffinity(0, sizeof c, &c);
}

pid_t lancer(const std::vector<std::string>& arguments, const std::string& dossier, bool fenetre,
             const std::string& sortie = "/dev/null") {
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    sur_les_autres_processeurs();
    if (::chdir(dossier.c_str()) != 0)
        ::_exit(127);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    if (fenetre)
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    else
        ::unsetenv("QT_QPA_PLATFORM");
    const int out = ::open(sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int nul = ::open("/dev/null", O_WRONLY);
    ::dup2(out, 1);
    ::dup2(nul, 2);
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

// A TCP client whose bursts are stamped: a read after more than 50 ms without any starts one.
class Client {
public:
    Client(uint16_t port, int processeur) {
        for (int essai = 0; essai < 200 && fd_ < 0; ++essai) {
            const int s = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(port);
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
                fd_ = s;
                break;
            }
            ::close(s);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (fd_ >= 0)
            lecteur_ = std::make_unique<Fil_lecture>(fd_, [this, processeur](int f) {
                if (!place_) {
                    sur_le_processeur(processeur);
                    place_ = true;
                }
                lire(f);
            });
    }
    ~Client() {
        lecteur_.reset();
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool connecte() const { return fd_ >= 0; }
    std::vector<int64_t> debuts(int64_t de, int64_t a) {
        std::lock_guard verrou(m_);
        std::vector<int64_t> v;
        for (const int64_t t : debuts_)
            if (t >= de && t < a)
                v.push_back(t);
        return v;
    }

private:
    void lire(int fd) {
        char tampon[65536];
        const ssize_t lu = ::read(fd, tampon, sizeof tampon);
        const int64_t t = reel_ns();
        if (lu <= 0)
            return;
        std::lock_guard verrou(m_);
        if (t - dernier_ > 50'000'000)
            debuts_.push_back(t);
        dernier_ = t;
    }
    int fd_ = -1;
    std::mutex m_;
    std::vector<int64_t> debuts_;
    int64_t dernier_ = 0;
    bool place_ = false;
    std::unique_ptr<Fil_lecture> lecteur_;
};

struct Programme {
    std::string nom;
    pid_t pid = -1;
    std::unique_ptr<Client> client;
};

struct Mesure {
    double cpu_pourcent = 0, latence_p50_us = 0, latence_p99_us = 0, periode_p99_us = 0;
    size_t rafales = 0;
};

double us(int64_t ns) {
    return static_cast<double>(ns) / 1000.0;
}

Mesure mesurer(const std::vector<int64_t>& debuts, int64_t cpu, int64_t duree_ns) {
    Mesure m;
    m.cpu_pourcent = 100.0 * static_cast<double>(cpu) / static_cast<double>(duree_ns);
    std::vector<double> latences, periodes;
    for (size_t i = 0; i < debuts.size(); ++i) {
        latences.push_back(us(debuts[i] % periode_ns));
        if (i > 0)
            periodes.push_back(std::fabs(us(debuts[i] - debuts[i - 1] - periode_ns)));
    }
    m.rafales = debuts.size();
    m.latence_p50_us = centile(latences, 0.5);
    m.latence_p99_us = centile(latences, 0.99);
    m.periode_p99_us = centile(periodes, 0.99);
    return m;
}

// The session's timer armed at each slot, and a thread sleeping to the same slots: the wake-up
// latencies of both, in microseconds after the slot.
class Reveils {
public:
    Reveils() : fil_([this] { dormir(); }) {
        minuterie_.sur_echeance([this] {
            const int64_t t = reel_ns();
            std::lock_guard verrou(m_);
            evenements_.emplace_back(t, t - prochain_);
            armer();
        });
        armer();
    }
    ~Reveils() {
        fin_ = true;
        fil_.join();
        minuterie_.arreter();
    }
    static std::vector<double> entre(const std::vector<std::pair<int64_t, int64_t>>& v, int64_t de,
                                     int64_t a) {
        std::vector<double> r;
        for (const auto& [t, l] : v)
            if (t >= de && t < a)
                r.push_back(us(l));
        return r;
    }
    std::vector<double> evenements(int64_t de, int64_t a) {
        std::lock_guard verrou(m_);
        return entre(evenements_, de, a);
    }
    std::vector<double> fil(int64_t de, int64_t a) {
        std::lock_guard verrou(m_);
        return entre(fil_reveils_, de, a);
    }

private:
    void armer() {
        prochain_ = (reel_ns() / periode_ns + 1) * periode_ns;
        minuterie_.armer(prochain_ / 1000);
    }
    void dormir() {
        while (!fin_) {
            const int64_t creneau = (reel_ns() / periode_ns + 1) * periode_ns;
            timespec t{static_cast<time_t>(creneau / 1'000'000'000),
                       static_cast<long>(creneau % 1'000'000'000)};
            while (::clock_nanosleep(CLOCK_REALTIME, TIMER_ABSTIME, &t, nullptr) != 0) {
            }
            const int64_t r = reel_ns();
            std::lock_guard verrou(m_);
            fil_reveils_.emplace_back(r, r - creneau);
        }
    }
    Minuterie_precise_qt minuterie_;
    int64_t prochain_ = 0;
    std::mutex m_;
    std::vector<std::pair<int64_t, int64_t>> evenements_, fil_reveils_;
    std::atomic<bool> fin_{false};
    std::thread fil_;
};

std::vector<pid_t> boucles_occupees(int n, int secondes) {
    std::vector<pid_t> pids;
    for (int i = 0; i < n; ++i) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            sur_les_autres_processeurs();
            const auto fin = Horloge_stable::now() + std::chrono::seconds(secondes);
            volatile unsigned long x = 0;
            while (Horloge_stable::now() < fin)
                x = x + 1;
            ::_exit(0);
        }
        pids.push_back(pid);
    }
    return pids;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const int secondes = argc > 1 ? std::atoi(argv[1]) : 20;
    const std::string autre = argc > 2 ? argv[2] : "";
    const bool fenetre = argc > 3 && std::atoi(argv[3]) != 0;
    separes = argc > 4 && std::atoi(argv[4]) != 0;
    std::signal(SIGPIPE, SIG_IGN);

    // The floor's bytes: one burst of ours.
    const std::string dossier_rafale = dossier_de_travail();
    const std::string rafale = dossier_rafale + "/rafale.nmea";
    int statut = 0;
    ::waitpid(lancer({PROJECT1, "--headless", "--no-ini", "--stdout", "--ticks=1", "--rate=10", toutes},
                     dossier_rafale, false, rafale),
              &statut, 0);

    std::vector<Programme> programmes;
    const auto demarrer = [&](const std::string& nom, std::vector<std::string> arguments, bool avec_fenetre) {
        const uint16_t port = port_libre();
        if (nom == "floor")
            arguments.push_back(std::to_string(port));
        else
            arguments.push_back("--tcp=127.0.0.1:" + std::to_string(port));
        if (nom == "floor")
            arguments.push_back(rafale);
        Programme p{nom, lancer(arguments, dossier_de_travail(), avec_fenetre), nullptr};
        p.client = std::make_unique<Client>(port, static_cast<int>(programmes.size()));
        if (!p.client->connecte())
            std::fprintf(stderr, "%s: no TCP connection\n", nom.c_str());
        programmes.push_back(std::move(p));
    };
    const auto sans_fenetre = [](const std::string& programme) {
        return std::vector<std::string>{programme, "--headless", "--no-ini", "--rate=10", toutes};
    };
    demarrer("floor", {PLANCHER}, false);
    demarrer("ours", sans_fenetre(PROJECT1), false);
    if (!autre.empty())
        demarrer("other", sans_fenetre(autre), false);
    if (fenetre)
        demarrer("window", {PROJECT1, "--start", "--no-ini", "--rate=10", toutes}, true);
    Reveils reveils;
    attendre(1500);

    std::printf("10 Hz, seven sentences, TCP on 127.0.0.1; %d s per phase; readers %s; %s\n", secondes,
                separes ? "on processors of their own" : "where the system puts them",
                autre.empty() ? "" : ("other: " + autre).c_str());
    for (const int occupees : {0, 4}) {
        const std::vector<pid_t> boucles = boucles_occupees(occupees, secondes + 1);
        std::map<std::string, int64_t> cpu0;
        for (const Programme& p : programmes)
            cpu0[p.nom] = cpu_ns(p.pid);
        const int64_t t0 = reel_ns();
        attendre(secondes * 1000);
        const int64_t t1 = reel_ns();
        std::map<std::string, Mesure> m;
        for (const Programme& p : programmes) {
            m[p.nom] = mesurer(p.client->debuts(t0, t1), cpu_ns(p.pid) - cpu0[p.nom], t1 - t0);
        }
        for (const pid_t b : boucles) {
            ::kill(b, SIGKILL);
            ::waitpid(b, nullptr, 0);
        }
        const Mesure& plancher = m["floor"];
        std::printf("\n%s\n", occupees ? "with four busy loops" : "idle");
        std::printf("%-7s %7s %9s %9s %9s %9s | %9s %11s %10s\n", "", "bursts", "CPU %", "lat p50", "lat p99",
                    "per p99", "CPU/floor", "p50-floor", "p99/floor");
        for (const Programme& p : programmes) {
            const Mesure& x = m[p.nom];
            std::printf("%-7s %7zu %9.4f %7.0fus %7.0fus %7.0fus | %9.2f %9.0fus %10.2f\n", p.nom.c_str(),
                        x.rafales, x.cpu_pourcent, x.latence_p50_us, x.latence_p99_us, x.periode_p99_us,
                        x.cpu_pourcent / plancher.cpu_pourcent, x.latence_p50_us - plancher.latence_p50_us,
                        x.latence_p99_us / plancher.latence_p99_us);
        }
        const std::vector<double> ev = reveils.evenements(t0, t1), fil = reveils.fil(t0, t1);
        std::printf(
            "in this process, slot -> wake-up: the session's timer in the event loop p50 %.0f us p99 %.0f "
            "us; a thread's clock_nanosleep p50 %.0f us p99 %.0f us (%zu, %zu)\n",
            centile(ev, 0.5), centile(ev, 0.99), centile(fil, 0.5), centile(fil, 0.99), ev.size(),
            fil.size());
    }
    for (const Programme& p : programmes) {
        ::kill(p.pid, SIGTERM);
        ::waitpid(p.pid, nullptr, 0);
    }
    for (const std::string& d : dossiers)
        std::filesystem::remove_all(d);
    return 0;
}
