// Probe: the serial port's delays, run by hand. How long the synchronous send takes to give up on
// a far end that never reads (4000 ms without progress, then the call returns), and what a vanished
// far end costs: the sends and deposits that follow, and the processor while the poll goes on.
#include "comm_port_driver.h"
#include "pty_test.h"
#include "temps_cpu.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

namespace {

// A port on COM1 behind a fresh pseudo-terminal.
struct Banc {
    Pty pty;
    Dossier_travail travail;
    CommPortDriver port;
    bool pret() { return pty.valide() && travail.lier(1, pty.chemin()) && port.Connect(); }
};

void abandon_sans_lecteur() {
    Banc b;
    if (!b.pret()) {
        std::puts("no pseudo-terminal");
        return;
    }
    const QByteArray octets(4 * 1024 * 1024, 'x');
    QElapsedTimer chrono;
    chrono.start();
    const int32_t r = b.port.SendData(octets.constData(), static_cast<int32_t>(octets.size()));
    std::printf("send to a far end that never reads  %6lld ms to give up (%d bytes taken)\n",
                static_cast<long long>(chrono.elapsed()), -r);
}

void extremite_disparue(int envois) {
    Banc b;
    if (!b.pret()) {
        std::puts("no pseudo-terminal");
        return;
    }
    b.pty.fermer_maitre();
    QElapsedTimer chrono;
    chrono.start();
    for (int i = 0; i < envois; ++i) {
        b.port.SendData("$GPGGA*CS", 9);
        b.port.SendData("\r", 1);
    }
    std::printf("%d sends to a vanished far end      %6.3f ms\n", 2 * envois,
                static_cast<double>(chrono.nsecsElapsed()) / 1e6);

    Banc d;
    if (!d.pret())
        return;
    d.pty.fermer_maitre();
    chrono.restart();
    for (int i = 0; i < envois; ++i)
        d.port.Deposer("$GPGGA*CS\r\n", 11);
    std::printf("%d deposits to a vanished far end    %6.3f ms\n", envois,
                static_cast<double>(chrono.nsecsElapsed()) / 1e6);

    const double cpu = temps_cpu_s();
    chrono.restart();
    QTest::qWait(1000);
    std::printf("polling a vanished far end          %6.1f %% of a core over %lld ms\n",
                100.0 * (temps_cpu_s() - cpu) * 1000.0 / static_cast<double>(chrono.elapsed()),
                static_cast<long long>(chrono.elapsed()));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int envois = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    abandon_sans_lecteur();
    extremite_disparue(envois);
    return 0;
}
