#pragma once
// The serial port as the first output of a run.
#include "adaptateurs_qt.h"
#include "puits.h"

class CommPortDriver;

class Puits_serie : public Puits {
    Q_OBJECT
public:
    explicit Puits_serie(QObject* parent = nullptr);

    CommPortDriver& port() { return *port_; }
    // The emission's view of the line: text, CR and LF in three sends.
    Port_envoi& envoi() { return envoi_; }

    QString nom() const override;
    bool ouvrir() override;
    void fermer() override;
    bool ouvert() const override;
    bool envoyer(const QByteArray& trame) override;
    QString etat() const override;
    QString derniere_erreur() const override { return erreur_; }

private:
    CommPortDriver* port_;
    Port_comm envoi_;
    QString erreur_;
};
