#pragma once
// The outputs besides the serial port as one sink: one of each kind genres_sorties() lists,
// made, opened, kept or remade as the operator's settings say.
#include "genres_sorties.h"
#include "puits.h"
#include "reglages_sorties.h"

#include <QStringList>

#include <memory>
#include <vector>

class Emetteur_udp;
class Puits_pty;
class Serveur_tcp;

class Groupe_sorties : public Puits {
    Q_OBJECT
public:
    explicit Groupe_sorties(QObject* parent = nullptr);
    ~Groupe_sorties() override;

    // Turns each output on or off as `r` says. One whose settings did not move stays as it is
    // (TCP clients stay connected); one whose settings moved is remade. Every output that is
    // on and not open is opened; the failures' texts come back, the others go on.
    QStringList appliquer(const Reglages_sorties& r);
    const Reglages_sorties& reglages() const { return reglages_; }

    // The output of that kind (genres_sorties()'s name), on, open or failed; null when off.
    Puits* du_genre(const char* genre) const;
    // The same with its own interface, for tests and probes.
    Puits_pty* pty() const;
    Serveur_tcp* tcp() const;
    Emetteur_udp* udp() const;
    // The outputs that are on, in genres_sorties()'s order.
    std::vector<Puits*> presents() const;

    QString nom() const override;
    // Opens again every output that is on; true when all of them are open.
    bool ouvrir() override;
    void fermer() override;
    // At least one output open.
    bool ouvert() const override;
    // To every open output; one failing stops none of the others. True when all took it.
    bool envoyer(const QByteArray& trame) override;
    void debut_rafale() override;
    void fin_rafale() override;
    void devancer(const QByteArray& rafale) override;
    QString etat() const override;
    QString derniere_erreur() const override;

private:
    void suivre(Puits& p);

    Reglages_sorties reglages_;
    // One per kind, in genres_sorties()'s order; null when off.
    std::vector<std::unique_ptr<Puits>> puits_;
};
