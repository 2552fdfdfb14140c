// Timing probe, run by hand: the real schedule of a run (no window) at sequence 1 with COM1 on
// a pseudo-terminal, first alone, then with the TCP server and 100 clients of which one never
// reads. The far end of COM1 and the 99 reading clients are read on threads of their own with
// time stamps. Prints the periods between bursts of both phases, whether the 99 got every
// sentence whole and in order (the serial port's bytes of the same ticks), and what became of
// the stalled client.
// Usage: probe_cadence_sorties [seconds per phase]
#include "groupe_sorties.h"
#include "outils_session.h"
#include "serveur_tcp.h"
#include "sonde_outils.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Reads every descriptor until told to stop; COM1's reads are time-stamped.
class Lecteurs {
public:
    explicit Lecteurs(std::vector<int> fds) : fds_(std::move(fds)), recu_(fds_.size()) {
        fil_ = std::thread([this] { boucle(); });
    }
    ~Lecteurs() { arreter(); }
    void arreter() {
        fin_ = true;
        if (fil_.joinable())
            fil_.join();
    }
    // After arreter().
    const std::string& recu(size_t i) const { return recu_[i]; }
    std::vector<Horloge_stable::time_point> lectures_premier() {
        std::lock_guard verrou(m_);
        return std::exchange(temps_, {});
    }

private:
    void boucle() {
        std::vector<pollfd> p(fds_.size());
        for (size_t i = 0; i < fds_.size(); ++i)
            p[i] = {fds_[i], POLLIN, 0};
        char tampon[65536];
        while (!fin_) {
            if (::poll(p.data(), p.size(), 20) <= 0)
                continue;
            for (size_t i = 0; i < p.size(); ++i) {
                if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const ssize_t lu = ::read(p[i].fd, tampon, sizeof tampon);
                if (lu <= 0) {
                    p[i].fd = -1; // closed: polled no more
                    continue;
                }
                recu_[i].append(tampon, static_cast<size_t>(lu));
                if (i == 0) {
                    std::lock_guard verrou(m_);
                    temps_.push_back(Horloge_stable::now());
                }
            }
        }
    }
    std::vector<int> fds_;
    std::vector<std::string> recu_;
    std::atomic<bool> fin_{false};
    std::mutex m_;
    std::vector<Horloge_stable::time_point> temps_;
    std::thread fil_;
};

int client(quint16 port, int tampon_reception) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (tampon_reception > 0)
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &tampon_reception, sizeof tampon_reception);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void servir(int millisecondes) {
    QTimer::singleShot(millisecondes, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

void periodes(const char* phase, const std::vector<Horloge_stable::time_point>& lectures) {
    // Bursts: reads closer than 100 ms belong together.
    std::vector<Horloge_stable::time_point> debuts;
    Horloge_stable::time_point fin{};
    for (const auto& t : lectures) {
        if (debuts.empty() || ms(t - fin) > 100)
            debuts.push_back(t);
        fin = t;
    }
    std::vector<double> p, ecarts;
    for (size_t i = 1; i < debuts.size(); ++i) {
        p.push_back(ms(debuts[i] - debuts[i - 1]));
        ecarts.push_back(std::fabs(p.back() - 1000.0));
    }
    if (p.empty()) {
        std::printf("%s: no burst\n", phase);
        return;
    }
    std::printf("%s: %zu bursts; period median %.3f ms, min %.3f, max %.3f; |period - 1000 ms| median %.3f, "
                "p99 %.3f, max %.3f\n",
                phase, debuts.size(), centile(p, 0.5), *std::min_element(p.begin(), p.end()),
                *std::max_element(p.begin(), p.end()), centile(ecarts, 0.5), centile(ecarts, 0.99),
                *std::max_element(ecarts.begin(), ecarts.end()));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const int duree_s = argc > 1 ? std::max(2, std::atoi(argv[1])) : 60;
    constexpr int nb_clients = 100;

    Dossier_travail dossier;
    Pty pty;
    if (!dossier.brancher(1, pty, 4800)) {
        std::fprintf(stderr, "no pseudo-terminal behind COM1\n");
        return 1;
    }
    Face_test face;
    face.sequence = 1;
    Session session(face, heure_locale_systeme);
    session.remettre_compteur();
    session.creer_journal();
    session.fin_demarrage(1);

    // Phase 1: the serial port alone.
    {
        Lecteurs com1({pty.maitre()});
        session.valider(Parametres_init{}, Parametres_vivants{}, Interface_etape_port{});
        servir(duree_s * 1000 + 500);
        com1.arreter();
        periodes("serial alone", com1.lectures_premier());
    }

    // Phase 2: 100 clients, the first with a small receive buffer and never read.
    Reglages_sorties r;
    r.tcp = true;
    r.port_tcp = 0;
    if (!session.sorties().appliquer(r).isEmpty()) {
        std::fprintf(stderr, "TCP server: %s\n", qPrintable(session.sorties().derniere_erreur()));
        return 1;
    }
    const Serveur_tcp& serveur = *session.sorties().tcp();
    const int cale = client(serveur.port(), 4096);
    std::vector<int> fds{pty.maitre()};
    for (int i = 1; i < nb_clients; ++i)
        fds.push_back(client(serveur.port(), 0));
    if (cale < 0 || std::count(fds.begin(), fds.end(), -1) > 0) {
        std::fprintf(stderr, "clients could not connect\n");
        return 1;
    }
    // Accepted between two ticks, so every client starts with the same sentence.
    while (serveur.clients() < nb_clients)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    char vide[4096];
    while (::read(pty.maitre(), vide, sizeof vide) > 0) {
    }
    const auto ticks_avant = session.etat().nb_trames_emises;
    Lecteurs lecteurs(fds);
    servir(duree_s * 1000 + 500);
    session.minuterie().arreter();
    servir(300); // the last bytes out
    lecteurs.arreter();
    periodes("serial + 100 TCP clients, 1 stalled", lecteurs.lectures_premier());

    const std::string& serie = lecteurs.recu(0);
    const size_t debut = serie.find('$'); // a tick could be under way at the cut
    const std::string reference = debut == std::string::npos ? std::string() : serie.substr(debut);
    int complets = 0;
    for (size_t i = 1; i < fds.size(); ++i) {
        const std::string& c = lecteurs.recu(i);
        // The serial port's bytes of the same ticks: the client's stream ends with them.
        if (!reference.empty() && c.size() >= reference.size() &&
            c.compare(c.size() - reference.size(), reference.size(), reference) == 0 && c.front() == '$')
            ++complets;
    }
    const auto lignes = std::count(reference.begin(), reference.end(), '\n');
    std::printf("ticks in phase 2: %d, serial sentences seen: %ld; clients with every sentence whole and in "
                "order: %d of %d\n",
                static_cast<int>(session.etat().nb_trames_emises - ticks_avant), static_cast<long>(lignes),
                complets, nb_clients - 1);
    std::printf(
        "stalled client: %s (%lld dropped for not reading; the queue limit is %lld bytes, about %.0f s "
        "of this stream)\n",
        serveur.clients_coupes() > 0 ? "dropped" : "still connected",
        static_cast<long long>(serveur.clients_coupes()),
        static_cast<long long>(Serveur_tcp::file_max_par_defaut),
        lignes > 0 ? Serveur_tcp::file_max_par_defaut / (static_cast<double>(reference.size()) / duree_s)
                   : 0.0);
    std::printf("errors reported: %lld\n", static_cast<long long>(face.erreurs.size()));
    for (int fd : fds)
        if (fd != pty.maitre())
            ::close(fd);
    ::close(cale);
    return face.erreurs.isEmpty() && complets == nb_clients - 1 ? 0 : 1;
}
