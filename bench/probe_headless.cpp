// Probe run by hand: the cost of a tick without a window against the window's, and the
// headless process itself.
// 1. In this process, back to back (a timer that fires as soon as the loop is free): N ticks
//    of the headless run (serial port on a pseudo-terminal, --stdout to /dev/null, the log),
//    then N timed ticks of the window over the same timer. CPU of the main thread per tick for
//    both, resident memory sampled along the headless run.
// 2. Project1 --headless --stdout as a child for S seconds, at sequence 1 or at a rate (10 is
//    the fastest its command line allows): its CPU share and resident memory from /proc.
// Usage: probe_headless [ticks (10000)] [seconds of the child (30)] [rate of the child (none)]
//        [sentences of the child (GGA,VTG,RMC)]
#include "execution_headless.h"
#include "pty_test.h"
#include "session.h"
#include "simulateur_gps.h"
#include "sonde_outils.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

// Fires as soon as the event loop is free, whatever interval the schedule asks for.
class Minuterie_immediate : public Minuterie {
public:
    Minuterie_immediate() {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { echeance(); });
    }
    void activer() override {
        if (!timer_.isActive())
            timer_.start();
    }
    void arreter() override { timer_.stop(); }
    void fixer_intervalle(int ms) override { intervalle_ = ms; }
    bool active() const override { return timer_.isActive(); }
    int intervalle() const override { return intervalle_; }

private:
    QTimer timer_;
    int intervalle_ = 1000;
};

// Drains the far end of the pseudo-terminal so the line never fills.
class Videur {
public:
    explicit Videur(int fd) : fil_(fd, [this](int f) { lire(f); }) {}
    long long total() const { return total_; }

private:
    void lire(int fd) {
        char tampon[8192];
        const ssize_t n = ::read(fd, tampon, sizeof tampon);
        if (n > 0)
            total_ += n;
    }
    std::atomic<long long> total_{0};
    Fil_lecture fil_; // last: its thread stops before the rest goes
};

// The CPU of this thread only: the reader of the far end has its own.
double cpu_fil() {
    return cpu_s(RUSAGE_THREAD);
}

double maintenant_s() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int sondage_headless(uint64_t ticks) {
    Dossier_travail dossier;
    Pty pty;
    if (!dossier.brancher(1, pty, 9600)) {
        std::fprintf(stderr, "no pseudo-terminal behind COM1\n");
        return 1;
    }
    Videur lecteur(pty.maitre());
    const int nul = ::open("/dev/null", O_WRONLY | O_CLOEXEC);

    Reglages r;
    r.sans_fenetre.actif = true;
    r.sans_fenetre.ticks = ticks;
    r.sans_fenetre.sortie_standard = true;
    r.champs.vitesse = 100;
    r.champs.route = 45;
    Execution_headless::Dependances d;
    d.minuterie = std::make_unique<Minuterie_immediate>();
    d.fd_sortie = nul;
    QStringList messages;
    d.diagnostic = [&messages](const QString& ligne) { messages << ligne; };
    Execution_headless execution(r, std::move(d));

    // Resident memory along the run.
    std::vector<std::pair<uint64_t, long>> memoire;
    QTimer sonde;
    QObject::connect(&sonde, &QTimer::timeout, &sonde,
                     [&] { memoire.emplace_back(execution.session().compteurs().ticks, rss_ko()); });
    sonde.start(200);
    const long rss_avant = rss_ko();
    const double cpu0 = cpu_fil(), t0 = maintenant_s();
    const int code = execution.executer();
    const double cpu = cpu_fil() - cpu0, duree = maintenant_s() - t0;
    sonde.stop();
    ::close(nul);

    std::printf(
        "headless, in process: %llu ticks in %.2f s, CPU %.3f s: %.1f us of CPU per tick, %.0f %% of a "
        "core while running\n",
        static_cast<unsigned long long>(execution.session().compteurs().ticks), duree, cpu,
        1e6 * cpu / static_cast<double>(ticks), 100.0 * cpu / duree);
    std::printf("resident memory: %ld kB before, %ld kB after; along the run:", rss_avant, rss_ko());
    const size_t pas = std::max<size_t>(1, memoire.size() / 8);
    for (size_t i = 0; i < memoire.size(); i += pas)
        std::printf(" %llu:%ld", static_cast<unsigned long long>(memoire[i].first), memoire[i].second);
    std::printf(" (tick:kB)\n");
    std::printf("bytes on the pseudo-terminal so far: %lld; exit code %d; %s\n", lecteur.total(), code,
                qPrintable(messages.value(messages.size() - 1)));
    return code;
}

int sondage_fenetre(uint64_t ticks) {
    Dossier_travail dossier;
    Pty pty;
    if (!dossier.brancher(1, pty, 9600))
        return 1;
    Videur lecteur(pty.maitre());
    int erreurs = 0;
    Tsimu_gps::Dependances d;
    d.minuterie = std::make_unique<Minuterie_immediate>();
    d.rapporteur = [&](const QString&) { ++erreurs; };
    Tsimu_gps fenetre(heure_locale_systeme, std::move(d));
    fenetre.show();
    QCoreApplication::processEvents();
    QEventLoop boucle;
    QTimer sonde;
    QObject::connect(&sonde, &QTimer::timeout, &sonde, [&] {
        if (static_cast<uint64_t>(fenetre.etat().nb_trames_emises) >= ticks) {
            fenetre.Timer_trame().arreter();
            boucle.quit();
        }
    });
    const double cpu0 = cpu_fil(), t0 = maintenant_s();
    fenetre.findChild<QPushButton*>("Button1_Init")->click();
    sonde.start(1);
    boucle.exec();
    const double cpu = cpu_fil() - cpu0, duree = maintenant_s() - t0;
    const auto n = static_cast<double>(fenetre.etat().nb_trames_emises);
    std::printf(
        "window, in process: %.0f timed ticks in %.2f s, CPU %.3f s: %.1f us of CPU per tick; errors %d\n", n,
        duree, cpu, 1e6 * cpu / n, erreurs);
    return erreurs == 0 ? 0 : 1;
}

int sondage_processus(int secondes, int cadence, const QString& trames) {
    Dossier_travail dossier;
    Pty pty;
    if (!dossier.brancher(1, pty, 9600))
        return 1;
    Videur lecteur(pty.maitre());
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    QStringList arguments{"--headless", "--stdout", "--sequence=1", "--speed=100", "--heading=45"};
    if (cadence > 0)
        arguments << QStringLiteral("--rate=%1").arg(cadence);
    // Three sentences at 10 Hz do not fit 9600 baud: bursts would be left out.
    if (!trames.isEmpty())
        arguments << QStringLiteral("--sentences=") + trames;
    p.start(QStringLiteral(PROJECT1), arguments);
    if (!p.waitForStarted(5000))
        return 1;
    // After start-up, so the share is that of the schedule.
    QThread::msleep(1500);
    const double cpu0 = cpu_processus(p.processId()), t0 = maintenant_s();
    const std::string status = "/proc/" + std::to_string(p.processId()) + "/status";
    const long rss0 = rss_ko(status);
    long rss_max = rss0;
    while (maintenant_s() - t0 < secondes) {
        QThread::msleep(500);
        rss_max = std::max(rss_max, rss_ko(status));
    }
    const double cpu = cpu_processus(p.processId()) - cpu0, duree = maintenant_s() - t0;
    const long rss1 = rss_ko(status);
    p.terminate();
    p.waitForFinished(5000);
    // The ticks that did run, from the run's summary line.
    const QString bilan = QString::fromUtf8(p.readAllStandardError()).trimmed().section('\n', -1);
    const double ticks = bilan.section(QStringLiteral("Bilan : "), 1).section(' ', 0, 0).toDouble();
    std::printf(
        "headless process at %s for %.0f s: CPU %.3f s, %.4f %% of a core (%.3f ms of CPU per tick over %.0f "
        "ticks, "
        "the port's receive polling included); "
        "resident %ld kB at start, %ld kB at the end, %ld kB at most; exit %d, %lld bytes on the line\n%s\n",
        cadence > 0 ? qPrintable(QStringLiteral("rate %1").arg(cadence)) : "sequence 1", duree, cpu,
        100.0 * cpu / duree, ticks > 0 ? 1000.0 * cpu / ticks : 0.0, ticks, rss0, rss1, rss_max, p.exitCode(),
        lecteur.total(), qPrintable(bilan));
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const auto ticks = static_cast<uint64_t>(argc > 1 ? std::atoll(argv[1]) : 10000);
    const int secondes = argc > 2 ? std::atoi(argv[2]) : 30;
    const int cadence = argc > 3 ? std::atoi(argv[3]) : 0;
    const QString trames = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
    int code = sondage_headless(ticks);
    code |= sondage_fenetre(ticks);
    code |= sondage_processus(secondes, cadence, trames);
    return code;
}
