#include "emetteur_udp.h"

#include "bloc_etiquette.h"

#include "langue_texte.h"
#include "reglages_sorties.h"

#include <QDateTime>
#include <QHostInfo>

Emetteur_udp::Emetteur_udp(const QString& hote, quint16 port, QObject* parent)
    : Puits(parent), hote_(hote), port_(port) {}

Emetteur_udp::~Emetteur_udp() {
    // Whoever listens may be going away too: closing at destruction tells no one.
    blockSignals(true);
    fermer();
}

QString Emetteur_udp::nom() const {
    // An IPv6 address in brackets, as it is written everywhere else: its port stays apart.
    return QStringLiteral("UDP ") + ecrire_adresse_port(hote_, port_);
}

bool Emetteur_udp::ouvrir() {
    if (ouvert_) {
        return true;
    }
    erreur_.clear();
    QHostAddress adresse(hote_);
    // Only what can be a host name goes to the resolver.
    if (adresse.isNull() && nom_d_hote_possible(hote_)) {
        const QList<QHostAddress> trouvees = QHostInfo::fromName(hote_).addresses();
        if (!trouvees.isEmpty()) {
            adresse = trouvees.first();
        }
    }
    if (adresse.isNull() || port_ == 0) {
        erreur_ = texte_fr_en("Destination UDP invalide : %1:%2", "Invalid UDP destination: %1:%2")
                      .arg(hote_)
                      .arg(port_);
        emit etat_change();
        return false;
    }
    // Sending only: to a loopback destination the socket is bound to loopback alone.
    const bool v6 = adresse.protocol() == QAbstractSocket::IPv6Protocol;
    const QHostAddress locale(adresse.isLoopback()
                                  ? (v6 ? QHostAddress::LocalHostIPv6 : QHostAddress::LocalHost)
                                  : (v6 ? QHostAddress::AnyIPv6 : QHostAddress::AnyIPv4));
    if (!socket_.bind(locale, 0)) {
        erreur_ = texte_fr_en("Socket UDP impossible à ouvrir : %1", "Cannot open the UDP socket: %1")
                      .arg(socket_.errorString());
        emit etat_change();
        return false;
    }
    destination_ = adresse;
    ouvert_ = true;
    emit etat_change();
    return true;
}

void Emetteur_udp::fermer() {
    if (!ouvert_) {
        return;
    }
    socket_.close();
    ouvert_ = false;
    emit etat_change();
}

void Emetteur_udp::regler_blocs(Blocs_udp blocs, std::function<qint64()> horloge) {
    blocs_ = blocs;
    horloge_ = std::move(horloge);
}

bool Emetteur_udp::ouvert() const {
    return ouvert_;
}

bool Emetteur_udp::envoyer(const QByteArray& trame) {
    if (!ouvert_) {
        return false;
    }
    const QByteArray octets =
        blocs_ == Blocs_udp::aucun
            ? trame
            : datagramme(blocs_, horloge_ ? horloge_() : QDateTime::currentSecsSinceEpoch(), trame);
    if (socket_.writeDatagram(octets, destination_, port_) != octets.size()) {
        erreur_ = texte_fr_en("Datagramme non envoyé à %1 : %2", "Datagram not sent to %1: %2")
                      .arg(ecrire_adresse_port(destination_.toString(), port_), socket_.errorString());
        emit etat_change();
        return false;
    }
    ++datagrammes_;
    emit etat_change();
    return true;
}

QString Emetteur_udp::etat() const {
    if (!ouvert_) {
        return texte_fr_en("fermé", "closed");
    }
    return texte_fr_en("%1, %2 datagramme%3", "%1, %2 datagram%3")
        .arg(ecrire_adresse_port(destination_.toString(), port_))
        .arg(datagrammes_)
        .arg(datagrammes_ > 1 ? QStringLiteral("s") : QString());
}

QString Emetteur_udp::derniere_erreur() const {
    return erreur_;
}

QString Emetteur_udp::resume(Langue langue) const {
    return QStringLiteral("%1 (%2)").arg(
        nom(), ouvert() ? compte_resume(datagrammes(), en_langue(langue, "datagramme", "datagram"))
                        : en_langue(langue, "en échec", "failed"));
}
