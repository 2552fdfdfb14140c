#pragma once
// TCP server: every connected client gets every sentence from the moment it connects.
#include "puits.h"

#include <QHostAddress>
#include <QList>
#include <QTcpServer>

#include <functional>

class QSocketNotifier;

class Serveur_tcp : public Puits {
    Q_OBJECT
public:
    static constexpr quint16 port_par_defaut = 10110;
    static constexpr qint64 file_max_par_defaut = 64 * 1024;

    // Port 0 picks a free port, read back with port() once open.
    explicit Serveur_tcp(const QHostAddress& adresse = QHostAddress(QHostAddress::LocalHost),
                         quint16 port = port_par_defaut, qint64 file_max = file_max_par_defaut,
                         QObject* parent = nullptr);
    ~Serveur_tcp() override;

    QString nom() const override;
    bool ouvrir() override;
    // Disconnects every client.
    void fermer() override;
    bool ouvert() const override;
    // Queued for every client, never waited for. A client whose queue (ours and the system's)
    // would go past file_max is disconnected and counted instead. True: every client still
    // connected has the sentence queued whole.
    bool envoyer(const QByteArray& trame) override;
    // The burst's sentences queued, then one send per client: one segment, one wake-up of it.
    void debut_rafale() override { en_rafale_ = true; }
    void fin_rafale() override;
    // The burst sent now, one send per client, its sentences that follow taken as sent.
    void devancer(const QByteArray& rafale) override;
    QString etat() const override;
    QString derniere_erreur() const override;
    QString resume(Langue langue) const override;

    quint16 port() const;
    int clients() const { return static_cast<int>(clients_.size()); }
    qint64 clients_coupes() const { return coupes_; }

private:
    // Hands each connection over as a bare descriptor: a client that closes its sending side
    // (a listener with nothing to say) is still a client, which Qt's sockets would not keep.
    class Ecoute : public QTcpServer {
    public:
        std::function<void(qintptr)> accueillir;

    protected:
        void incomingConnection(qintptr descripteur) override { accueillir(descripteur); }
    };
    struct Client {
        int fd = -1;
        QByteArray file; // not yet taken by the system
        QString pair;    // address:port
        QSocketNotifier* lecture = nullptr;
        QSocketNotifier* ecriture = nullptr;
    };

    void accepter(qintptr descripteur);
    void lire(Client* client);
    // Hands the queue to the system as far as it takes it; false when the client is gone.
    bool vider(Client* client);
    void retirer(Client* client);
    // The queue handed over as far as the system takes it now, then the connection closed.
    void fermer_client(Client* client);
    // Bytes queued for the client, ours and the system's; the system is asked only when adding
    // `ajout` could reach the limit.
    qint64 en_attente(const Client* client, qint64 ajout) const;
    // Each client's queue handed to the system, unless it already waits for room.
    void vider_files();

    QHostAddress adresse_;
    quint16 port_;
    qint64 file_max_;
    Ecoute serveur_;
    QList<Client*> clients_;
    qint64 tampon_systeme_ = 0; // largest system send buffer of a client
    qint64 coupes_ = 0;
    bool en_rafale_ = false;
    bool devancee_ = false; // the burst in progress already went whole
    QString erreur_;
};
