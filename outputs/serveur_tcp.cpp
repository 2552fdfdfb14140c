#include "serveur_tcp.h"

#include "langue_texte.h"
#include "reglages_sorties.h"

#include <QSocketNotifier>

#include <fcntl.h>

#include <algorithm>
#include <cerrno>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/sockios.h>
#endif

Serveur_tcp::Serveur_tcp(const QHostAddress& adresse, quint16 port, qint64 file_max, QObject* parent)
    : Puits(parent), adresse_(adresse), port_(port), file_max_(file_max) {
    // Many listeners may connect at once (a test bench, a fleet of displays).
    serveur_.setListenBacklogSize(128);
    serveur_.setMaxPendingConnections(128);
    serveur_.accueillir = [this](qintptr descripteur) { accepter(descripteur); };
}

Serveur_tcp::~Serveur_tcp() {
    // Whoever listens may be going away too: closing at destruction tells no one.
    blockSignals(true);
    fermer();
}

QString Serveur_tcp::nom() const {
    return QStringLiteral("TCP ") + ecrire_adresse_port(adresse_.toString(), port());
}

bool Serveur_tcp::ouvrir() {
    if (ouvert()) {
        return true;
    }
    erreur_.clear();
    if (!serveur_.listen(adresse_, port_)) {
        if (serveur_.serverError() == QAbstractSocket::AddressInUseError) {
            erreur_ = texte_fr_en("Port TCP %1 déjà utilisé (%2)", "TCP port %1 already in use (%2)")
                          .arg(port_)
                          .arg(adresse_.toString());
        } else {
            erreur_ = texte_fr_en("Écoute TCP impossible sur %1 : %2", "Cannot listen on TCP %1: %2")
                          .arg(ecrire_adresse_port(adresse_.toString(), port_), serveur_.errorString());
        }
        emit etat_change();
        return false;
    }
    emit etat_change();
    return true;
}

void Serveur_tcp::fermer() {
    if (!ouvert()) {
        return;
    }
    serveur_.close();
    const QList<Client*> partants = clients_;
    clients_.clear();
    for (Client* c : partants) {
        fermer_client(c);
    }
    emit etat_change();
}

bool Serveur_tcp::ouvert() const {
    return serveur_.isListening();
}

quint16 Serveur_tcp::port() const {
    return ouvert() ? serveur_.serverPort() : port_;
}

void Serveur_tcp::accepter(qintptr descripteur) {
    auto* c = new Client;
    c->fd = static_cast<int>(descripteur);
    ::fcntl(c->fd, F_SETFL, ::fcntl(c->fd, F_GETFL) | O_NONBLOCK);
    // Each sentence leaves as soon as it is queued, not held back to fill a segment.
    const int un = 1;
    ::setsockopt(c->fd, IPPROTO_TCP, TCP_NODELAY, &un, sizeof un);
    // A fixed, small system buffer keeps what the system holds for a client bounded and known.
    int tampon = 16 * 1024;
    ::setsockopt(c->fd, SOL_SOCKET, SO_SNDBUF, &tampon, sizeof tampon);
    socklen_t taille = sizeof tampon;
    if (::getsockopt(c->fd, SOL_SOCKET, SO_SNDBUF, &tampon, &taille) == 0) {
        tampon_systeme_ = std::max<qint64>(tampon_systeme_, tampon);
    }
    sockaddr_storage pair{};
    socklen_t longueur = sizeof pair;
    if (::getpeername(c->fd, reinterpret_cast<sockaddr*>(&pair), &longueur) == 0) {
        const QHostAddress a(reinterpret_cast<const sockaddr*>(&pair));
        const quint16 p = pair.ss_family == AF_INET6
                              ? ntohs(reinterpret_cast<sockaddr_in6*>(&pair)->sin6_port)
                              : ntohs(reinterpret_cast<sockaddr_in*>(&pair)->sin_port);
        c->pair = ecrire_adresse_port(a.toString(), p);
    }
    c->lecture = new QSocketNotifier(c->fd, QSocketNotifier::Read, this);
    connect(c->lecture, &QSocketNotifier::activated, this, [this, c] { lire(c); });
    c->ecriture = new QSocketNotifier(c->fd, QSocketNotifier::Write, this);
    c->ecriture->setEnabled(false);
    connect(c->ecriture, &QSocketNotifier::activated, this, [this, c] {
        if (!vider(c)) {
            retirer(c);
        }
    });
    clients_.append(c);
    emit etat_change();
}

void Serveur_tcp::lire(Client* c) {
    char tampon[4096];
    const ssize_t n = ::recv(c->fd, tampon, sizeof tampon, MSG_DONTWAIT);
    if (n > 0) {
        emit recu(QByteArray(tampon, n));
    } else if (n == 0) {
        // Its sending side is closed; whether it still reads, the next send tells.
        c->lecture->setEnabled(false);
    } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        retirer(c);
    }
}

bool Serveur_tcp::vider(Client* c) {
    while (!c->file.isEmpty()) {
        const ssize_t n = ::send(c->fd, c->file.constData(), static_cast<size_t>(c->file.size()),
                                 MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            c->file.remove(0, n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            c->ecriture->setEnabled(true);
            return true;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return false;
        }
    }
    c->ecriture->setEnabled(false);
    return true;
}

void Serveur_tcp::retirer(Client* c) {
    if (clients_.removeOne(c)) {
        c->file.clear();
        fermer_client(c);
        emit etat_change();
    }
}

void Serveur_tcp::fermer_client(Client* c) {
    // Possibly from one of its own notifiers' signal: they go once it has returned.
    for (QSocketNotifier* n : {c->lecture, c->ecriture}) {
        n->setEnabled(false);
        n->disconnect();
        n->deleteLater();
    }
    c->lecture = c->ecriture = nullptr;
    // What was queued goes to the kernel first: the last sentences of a run are not lost.
    while (!c->file.isEmpty()) {
        const ssize_t n = ::send(c->fd, c->file.constData(), static_cast<size_t>(c->file.size()),
                                 MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n <= 0) {
            break;
        }
        c->file.remove(0, n);
    }
    ::close(c->fd);
    delete c;
}

qint64 Serveur_tcp::en_attente(const Client* c, qint64 ajout) const {
    qint64 n = c->file.size();
    if (n + ajout + tampon_systeme_ <= file_max_) {
        return n; // room whatever the system holds: no need to ask it
    }
#ifdef SIOCOUTQ
    // Bytes the system holds but the client has not acknowledged are queued for it too.
    int systeme = 0;
    if (::ioctl(c->fd, SIOCOUTQ, &systeme) == 0) {
        n += systeme;
    }
#endif
    return n;
}

bool Serveur_tcp::envoyer(const QByteArray& trame) {
    if (!ouvert()) {
        return false;
    }
    if (devancee_) {
        return true; // in the burst already sent
    }
    QList<Client*> pleins;
    for (Client* c : std::as_const(clients_)) {
        if (en_attente(c, trame.size()) + trame.size() > file_max_) {
            pleins.append(c);
            continue;
        }
        // Nothing queued for it: straight to the system, which takes what it has room for
        // without waiting. The rest, and anything after a queue, when the loop turns: the
        // tick never waits for a client.
        qsizetype pris = 0;
        if (en_rafale_) {
            c->file += trame;
            continue;
        }
        if (c->file.isEmpty()) {
            const ssize_t n = ::send(c->fd, trame.constData(), static_cast<size_t>(trame.size()),
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
            pris = n > 0 ? static_cast<qsizetype>(n) : 0;
        }
        if (pris == trame.size()) {
            continue;
        }
        // A failure is found again, and the client dropped, by the queue's own send.
        c->file += trame.sliced(pris);
        c->ecriture->setEnabled(true);
    }
    for (Client* c : std::as_const(pleins)) {
        erreur_ = texte_fr_en("Client %1 déconnecté : il ne lit plus (file d'envoi pleine)",
                              "Client %1 disconnected: it no longer reads (send queue full)")
                      .arg(c->pair);
        clients_.removeOne(c);
        fermer_client(c);
        ++coupes_;
    }
    if (!pleins.isEmpty()) {
        emit etat_change();
    }
    return true;
}

void Serveur_tcp::devancer(const QByteArray& rafale) {
    if (!en_rafale_ || !ouvert()) {
        return;
    }
    // Queued as any sentence of the burst (after what a client still waits for), then sent.
    envoyer(rafale);
    vider_files();
    devancee_ = true;
}

void Serveur_tcp::fin_rafale() {
    en_rafale_ = false;
    devancee_ = false;
    vider_files();
}

void Serveur_tcp::vider_files() {
    // A client already waiting for room gets the rest when the system has it, as before.
    const QList<Client*> clients = clients_;
    for (Client* c : clients) {
        if (!c->file.isEmpty() && !c->ecriture->isEnabled() && !vider(c)) {
            retirer(c);
        }
    }
}

QString Serveur_tcp::etat() const {
    if (!ouvert()) {
        return texte_fr_en("fermé", "closed");
    }
    QString e = ecrire_adresse_port(adresse_.toString(), port()) + QStringLiteral(", ");
    const int n = clients();
    e += n == 0   ? texte_fr_en("aucun client", "no client")
         : n == 1 ? QStringLiteral("1 client")
                  : QStringLiteral("%1 clients").arg(n);
    if (coupes_ > 0) {
        e +=
            texte_fr_en(", %1 déconnecté(s) faute de lire", ", %1 disconnected for not reading").arg(coupes_);
    }
    return e;
}

QString Serveur_tcp::derniere_erreur() const {
    return erreur_;
}

QString Serveur_tcp::resume(Langue langue) const {
    return QStringLiteral("%1 (%2)").arg(nom(), ouvert() ? compte_resume(clients(), QStringLiteral("client"))
                                                         : en_langue(langue, "en échec", "failed"));
}
