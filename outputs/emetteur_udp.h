#pragma once
// UDP sender: one datagram per sentence, its CR LF included, after a tag block when asked.
#include "puits.h"
#include "reglages_sorties.h"

#include <QHostAddress>
#include <QUdpSocket>

#include <functional>

class Emetteur_udp : public Puits {
    Q_OBJECT
public:
    static constexpr quint16 port_par_defaut = 10110;

    // `hote`: an address (broadcast and multicast ones included) or a host name, resolved once
    // at opening.
    explicit Emetteur_udp(const QString& hote = QStringLiteral("127.0.0.1"), quint16 port = port_par_defaut,
                          QObject* parent = nullptr);
    ~Emetteur_udp() override;

    QString nom() const override;
    bool ouvrir() override;
    void fermer() override;
    bool ouvert() const override;
    bool envoyer(const QByteArray& trame) override;
    QString etat() const override;
    QString derniere_erreur() const override;
    QString resume(Langue langue) const override;

    // What precedes each sentence; the UNIX seconds of the tag block from `horloge` (the system
    // clock when empty).
    void regler_blocs(Blocs_udp blocs, std::function<qint64()> horloge = {});
    Blocs_udp blocs() const { return blocs_; }

    QHostAddress destination() const { return destination_; }
    qint64 datagrammes() const { return datagrammes_; }

private:
    QString hote_;
    quint16 port_;
    QHostAddress destination_;
    QUdpSocket socket_;
    bool ouvert_ = false;
    qint64 datagrammes_ = 0;
    QString erreur_;
    Blocs_udp blocs_ = Blocs_udp::aucun;
    std::function<qint64()> horloge_;
};
