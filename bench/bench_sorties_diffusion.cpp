// One tick's fan-out, run by hand: the three sentences handed, each in turn, to the serial port
// (COM1 on a pseudo-terminal, three sends per sentence), the virtual port with a listener, a TCP
// server with 100 connected clients and a UDP sender. Times from the first byte handed to the
// first output to the last byte handed to the last; every listener is drained between ticks,
// outside the timing. Prints median, p99 and maximum.
// Usage: bench_sorties_diffusion [ticks] (5000 by default)
#include "comm_port_driver.h"
#include "emetteur_udp.h"
#include "outils_sorties.h"
#include "pty_test.h"
#include "puits_pty.h"
#include "serveur_tcp.h"

#include <QCoreApplication>
#include <QNetworkDatagram>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <vector>

namespace {

void vider(int fd) {
    char tampon[65536];
    while (::read(fd, tampon, sizeof tampon) > 0) {
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int ticks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5000;

    Dossier_travail travail;
    Pty serie;
    if (!travail.lier(1, serie.chemin())) {
        std::fprintf(stderr, "no pseudo-terminal for COM1\n");
        return 1;
    }
    CommPortDriver port;
    Puits_pty virtuel(travail.chemin("gps-virtuel"));
    Serveur_tcp tcp(QHostAddress(QHostAddress::LocalHost), 0);
    QUdpSocket ecoute_udp;
    ecoute_udp.bind(QHostAddress::LocalHost, 0);
    Emetteur_udp udp("127.0.0.1", ecoute_udp.localPort());
    if (!port.Connect() || !virtuel.ouvrir() || !tcp.ouvrir() || !udp.ouvrir()) {
        std::fprintf(stderr, "an output did not open\n");
        return 1;
    }
    const int ecouteur =
        ::open(QFile::encodeName(virtuel.chemin()).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    std::vector<std::unique_ptr<Client_brut>> clients;
    for (int i = 0; i < 100; ++i) {
        clients.push_back(std::make_unique<Client_brut>(tcp.port()));
    }
    attendre([&] { return tcp.clients() == 100; });

    Source_trames source;
    const QList<QByteArray> trames = source.tick();
    std::vector<double> durees;
    std::vector<double> parts[4];
    durees.reserve(static_cast<size_t>(ticks));
    for (int i = 0; i < ticks; ++i) {
        using Horloge = std::chrono::steady_clock;
        Horloge::duration part[4] = {};
        const auto debut = Horloge::now();
        for (const QByteArray& t : trames) {
            auto a = Horloge::now();
            port.SendData(t.constData(), static_cast<int32_t>(t.size() - 2));
            port.SendData("\r", 1);
            port.SendData("\n", 1);
            auto b = Horloge::now();
            part[0] += b - a;
            virtuel.envoyer(t);
            a = Horloge::now();
            part[1] += a - b;
            tcp.envoyer(t);
            b = Horloge::now();
            part[2] += b - a;
            udp.envoyer(t);
            part[3] += Horloge::now() - b;
        }
        const auto fin = Horloge::now();
        durees.push_back(std::chrono::duration<double, std::micro>(fin - debut).count());
        for (int k = 0; k < 4; ++k) {
            parts[k].push_back(std::chrono::duration<double, std::micro>(part[k]).count());
        }

        QCoreApplication::processEvents();
        vider(serie.maitre());
        vider(ecouteur);
        for (auto& c : clients) {
            c->lire();
            c->recu.clear();
        }
        while (ecoute_udp.hasPendingDatagrams()) {
            ecoute_udp.receiveDatagram();
        }
    }
    ::close(ecouteur);
    if (tcp.clients() != 100 || tcp.clients_coupes() != 0) {
        std::fprintf(stderr, "clients lost: %d connected, %lld dropped\n", tcp.clients(),
                     static_cast<long long>(tcp.clients_coupes()));
        return 1;
    }
    std::sort(durees.begin(), durees.end());
    const auto rang = [&](double q) {
        return durees[static_cast<size_t>(q * static_cast<double>(durees.size() - 1))];
    };
    std::printf(
        "fan-out of one tick (3 sentences; serial pty, virtual port, 100 TCP clients, UDP), %d ticks\n",
        ticks);
    std::printf("median %.1f us  p99 %.1f us  max %.1f us\n", rang(0.5), rang(0.99), durees.back());
    const char* noms[4] = {"serial", "virtual port", "TCP x100", "UDP"};
    for (int k = 0; k < 4; ++k) {
        std::sort(parts[k].begin(), parts[k].end());
        std::printf("  %-12s median %.1f us  p99 %.1f us\n", noms[k], parts[k][parts[k].size() / 2],
                    parts[k][static_cast<size_t>(0.99 * static_cast<double>(parts[k].size() - 1))]);
    }
    return 0;
}
