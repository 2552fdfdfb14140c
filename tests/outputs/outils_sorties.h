#pragma once
// What the output tests share: sentences composed by the engine, raw local clients (gpsd and
// free ports: gpsd_test.h) and a listener on the virtual port's link.
#include "gpsd_test.h"
#include "tick.h"
#include "validation.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// One validated run at 100 km/h on course 45 with a pinned clock: every tick gives the same
// three sentences at the initial position, each with its CR LF.
class Source_trames : public Sortie_tick {
public:
    Source_trames() {
        vivants_.V_Horizontale = 100;
        vivants_.Route = 45;
        Valider_position(etat_, init_, vivants_, horloge_);
        Lectures_variables(etat_, vivants_);
    }
    QList<QByteArray> tick() {
        trames_.clear();
        reponse_au_QLN(etat_, courante_, horloge_, *this);
        return trames_;
    }
    void afficher(Affichage, const std::string&) override {}
    void limiter_panneau() override {}
    void emettre(const std::string& t) override { trames_.append(QByteArray::fromStdString(t) + "\r\n"); }

    // Where gpsd must put the fix these sentences encode.
    static constexpr double latitude = 45.470110, longitude = 2.095075;
    static constexpr double vitesse_ms = 54.00 * 1852.0 / 3600.0, route = 45.0;

private:
    Horloge horloge_ = [] { return std::string("14:05:09"); };
    Parametres_init init_;
    Parametres_vivants vivants_;
    Etat_simulation etat_;
    std::string courante_;
    QList<QByteArray> trames_;
};

// A plain client socket on 127.0.0.1, outside Qt, so the test controls when it reads.
class Client_brut {
public:
    // A receive buffer size > 0 is set before connecting (a client that reads little).
    explicit Client_brut(quint16 port, int tampon_reception = 0) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (tampon_reception > 0) {
            ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &tampon_reception, sizeof tampon_reception);
        }
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(port);
        connecte_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~Client_brut() { fermer(); }
    Client_brut(const Client_brut&) = delete;
    Client_brut& operator=(const Client_brut&) = delete;

    bool connecte() const { return connecte_; }
    // Takes what waits now; false once the server has closed or reset the connection.
    bool lire() {
        char tampon[65536];
        for (;;) {
            const ssize_t n = ::recv(fd_, tampon, sizeof tampon, MSG_DONTWAIT);
            if (n > 0) {
                recu.append(tampon, n);
            } else {
                return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
            }
        }
    }
    // Takes at most `n` bytes more, leaving the rest unread.
    QByteArray lire(qsizetype n) {
        char tampon[4096];
        const ssize_t k = ::recv(fd_, tampon, static_cast<size_t>(std::min<qsizetype>(n - recu.size(), 4096)),
                                 MSG_DONTWAIT);
        if (k > 0) {
            recu.append(tampon, k);
        }
        return recu;
    }
    bool ecrire(const QByteArray& octets) {
        return ::send(fd_, octets.constData(), static_cast<size_t>(octets.size()), MSG_NOSIGNAL) ==
               octets.size();
    }
    void fermer() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    // Nothing more to say: its sending side closed, its reading side open.
    void fermer_envoi() { ::shutdown(fd_, SHUT_WR); }

    QByteArray recu;

private:
    int fd_ = -1;
    bool connecte_ = false;
};

// A listener that opens the link as a serial port, as cat or gpsd do.
class Ecouteur {
public:
    explicit Ecouteur(const QString& lien)
        : fd_(::open(QFile::encodeName(lien).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK)) {}
    ~Ecouteur() { fermer(); }
    Ecouteur(const Ecouteur&) = delete;
    Ecouteur& operator=(const Ecouteur&) = delete;
    bool valide() const { return fd_ >= 0; }
    // Reads until `n` bytes came or nothing came for `silence_ms`.
    QByteArray lire(qsizetype n = 1 << 30, int silence_ms = 200) const {
        QByteArray lu;
        char tampon[4096];
        while (lu.size() < n) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, silence_ms) <= 0) {
                break;
            }
            const ssize_t k = ::read(fd_, tampon, sizeof tampon);
            if (k <= 0) {
                break;
            }
            lu.append(tampon, k);
        }
        return lu;
    }
    bool ecrire(const QByteArray& octets) const {
        return ::write(fd_, octets.constData(), static_cast<size_t>(octets.size())) == octets.size();
    }
    void fermer() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

private:
    int fd_;
};
