#include "serveur_tcp.h"

#include <QTcpSocket>

#include <algorithm>

#include <sys/ioctl.h>
#ifdef __linux__
#include <linux/sockios.h>
#endif

Serveur_tcp::Serveur_tcp(const QHostAddress& adresse, quint16 port, qint64 file_max, QObject* parent)
    : Puits(parent), adresse_(adresse), port_(port), file_max_(file_max) {
    // Many listeners may connect at once (a test bench, a fleet of displays).
    serveur_.setListenBacklogSize(128);
    serveur_.setMaxPendingConnections(128);
    connect(&serveur_, &QTcpServer::newConnection, this, &Serveur_tcp::accepter);
}

Serveur_tcp::~Serveur_tcp() {
    // Whoever listens may be going away too: closing at destruction tells no one.
    blockSignals(true);
    fermer();
}

namespace {

QString adresse_et_port(const QHostAddress& adresse, quint16 port) {
    const QString a = adresse.toString();
    return (adresse.protocol() == QAbstractSocket::IPv6Protocol ? QStringLiteral("[%1]:%2")
                                                                : QStringLiteral("%1:%2"))
        .arg(a)
        .arg(port);
}

} // namespace

QString Serveur_tcp::nom() const {
    return QStringLiteral("TCP ") + adresse_et_port(adresse_, port());
}

bool Serveur_tcp::ouvrir() {
    if (ouvert()) {
        return true;
    }
    erreur_.clear();
    if (!serveur_.listen(adresse_, port_)) {
        if (serveur_.serverError() == QAbstractSocket::AddressInUseError) {
            erreur_ = QStringLiteral("Port TCP %1 déjà utilisé (%2)").arg(port_).arg(adresse_.toString());
        } else {
            erreur_ = QStringLiteral("Écoute TCP impossible sur %1 : %2")
                          .arg(adresse_et_port(adresse_, port_), serveur_.errorString());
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
    const QList<QTcpSocket*> partants = clients_;
    clients_.clear();
    for (QTcpSocket* c : partants) {
        c->disconnect(this);
        // What was queued goes to the kernel first: the last sentences of a run are not lost.
        c->flush();
        c->abort();
        c->deleteLater();
    }
    emit etat_change();
}

bool Serveur_tcp::ouvert() const {
    return serveur_.isListening();
}

quint16 Serveur_tcp::port() const {
    return ouvert() ? serveur_.serverPort() : port_;
}

void Serveur_tcp::accepter() {
    while (QTcpSocket* c = serveur_.nextPendingConnection()) {
        // Each sentence leaves as soon as it is queued, not held back to fill a segment.
        c->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // A fixed, small system buffer keeps what the system holds for a client bounded and known.
        c->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 16 * 1024);
        tampon_systeme_ = std::max(tampon_systeme_,
                                   c->socketOption(QAbstractSocket::SendBufferSizeSocketOption).toLongLong());
        connect(c, &QTcpSocket::readyRead, this, [this, c] { emit recu(c->readAll()); });
        connect(c, &QTcpSocket::disconnected, this, [this, c] { retirer(c); });
        clients_.append(c);
    }
    emit etat_change();
}

void Serveur_tcp::retirer(QTcpSocket* client) {
    if (clients_.removeOne(client)) {
        client->disconnect(this);
        client->deleteLater();
        emit etat_change();
    }
}

qint64 Serveur_tcp::en_attente(QTcpSocket* client, qint64 ajout) const {
    qint64 n = client->bytesToWrite();
    if (n + ajout + tampon_systeme_ <= file_max_) {
        return n; // room whatever the system holds: no need to ask it
    }
#ifdef SIOCOUTQ
    // Bytes the system holds but the client has not acknowledged are queued for it too.
    int systeme = 0;
    if (::ioctl(static_cast<int>(client->socketDescriptor()), SIOCOUTQ, &systeme) == 0) {
        n += systeme;
    }
#endif
    return n;
}

bool Serveur_tcp::envoyer(const QByteArray& trame) {
    if (!ouvert()) {
        return false;
    }
    QList<QTcpSocket*> pleins;
    for (QTcpSocket* c : std::as_const(clients_)) {
        if (c->state() != QAbstractSocket::ConnectedState) {
            continue;
        }
        if (en_attente(c, trame.size()) + trame.size() > file_max_) {
            pleins.append(c);
        } else {
            c->write(trame);
        }
    }
    for (QTcpSocket* c : std::as_const(pleins)) {
        erreur_ = QStringLiteral("Client %1 déconnecté : il ne lit plus (file d'envoi pleine)")
                      .arg(adresse_et_port(c->peerAddress(), c->peerPort()));
        clients_.removeOne(c);
        c->disconnect(this);
        // What was queued goes to the kernel first: the last sentences of a run are not lost.
        c->flush();
        c->abort();
        c->deleteLater();
        ++coupes_;
    }
    if (!pleins.isEmpty()) {
        emit etat_change();
    }
    return true;
}

QString Serveur_tcp::etat() const {
    if (!ouvert()) {
        return QStringLiteral("fermé");
    }
    QString e = adresse_et_port(adresse_, port()) + QStringLiteral(", ");
    const int n = clients();
    e += n == 0   ? QStringLiteral("aucun client")
         : n == 1 ? QStringLiteral("1 client")
                  : QStringLiteral("%1 clients").arg(n);
    if (coupes_ > 0) {
        e += QStringLiteral(", %1 déconnecté(s) faute de lire").arg(coupes_);
    }
    return e;
}

QString Serveur_tcp::derniere_erreur() const {
    return erreur_;
}
