#include "arret_signal.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <utility>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int paire[2] = {-1, -1}; // [0] written by the handler, [1] read by the event loop

void sur_signal(int numero) {
    const int sauve = errno;
    const char octet = static_cast<char>(numero);
    // Async-signal-safe; a full pair already holds a pending request.
    [[maybe_unused]] const ssize_t n = ::write(paire[0], &octet, 1);
    errno = sauve;
}

void poser(int numero, void (*gestionnaire)(int)) {
    struct sigaction action {};
    action.sa_handler = gestionnaire;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(numero, &action, nullptr);
}

} // namespace

Arret_signal::Arret_signal(std::function<void()> quitter, QObject* parent)
    : QObject(parent), quitter_(std::move(quitter)) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, paire) != 0) {
        paire[0] = paire[1] = -1;
        return;
    }
    notificateur_ = new QSocketNotifier(paire[1], QSocketNotifier::Read, this);
    connect(notificateur_, &QSocketNotifier::activated, this, [this] {
        char tampon[64];
        while (::read(paire[1], tampon, sizeof tampon) > 0) {
        }
        if (quitter_)
            quitter_();
    });
    poser(SIGINT, sur_signal);
    poser(SIGTERM, sur_signal);
}

int Arret_signal::reveil() {
    return paire[1];
}

Arret_signal::~Arret_signal() {
    poser(SIGINT, SIG_DFL);
    poser(SIGTERM, SIG_DFL);
    delete notificateur_;
    for (int& fd : paire) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}
