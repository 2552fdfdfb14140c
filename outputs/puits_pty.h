#pragma once
// Virtual serial port: a pseudo-terminal pair of our own, the listener's end published as a
// symbolic link. Linux.
#include "puits.h"

#include <QTimer>

class QSocketNotifier;

class Puits_pty : public Puits {
    Q_OBJECT
public:
    static constexpr qsizetype attente_max_par_defaut = 64 * 1024;

    explicit Puits_pty(const QString& chemin = QStringLiteral("gps-virtuel"),
                       qsizetype attente_max = attente_max_par_defaut, QObject* parent = nullptr);
    ~Puits_pty() override; // removes the link

    QString nom() const override;
    // Creates the pair and the link; a path taken by anything but a stale link of ours fails.
    bool ouvrir() override;
    void fermer() override;
    bool ouvert() const override;
    // No listener: the sentence is dropped and true is returned, as a serial line with nothing
    // plugged in. A listener that stops reading: what the system does not take waits here, up
    // to attente_max bytes; beyond that the sentence is dropped whole and false is returned.
    bool envoyer(const QByteArray& trame) override;
    QString etat() const override;
    QString derniere_erreur() const override;
    QString resume(Langue langue) const override;

    QString chemin() const { return chemin_; }
    // The pseudo-terminal the link leads to, while open.
    QString peripherique() const { return peripherique_; }
    bool ecouteur_branche() const { return ecouteur_; }
    qint64 trames_envoyees() const { return envoyees_; }
    qint64 trames_perdues() const { return perdues_; }

private:
    // Polls our end: is a listener's end open? Acts on the change.
    void surveiller();
    void debrancher();
    void vider_attente();
    void lire();

    QString chemin_;
    qsizetype attente_max_;
    QString lien_; // absolute, fixed at opening
    QString peripherique_;
    int maitre_ = -1;
    bool ecouteur_ = false;
    QByteArray attente_;
    QSocketNotifier* lecture_ = nullptr;
    QTimer veille_;
    qint64 envoyees_ = 0;
    qint64 perdues_ = 0;
    QString erreur_;
};
