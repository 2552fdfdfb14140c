#pragma once
// A file descriptor the program was handed (its standard output) as an output of the run.
#include "langue_texte.h"
#include "puits.h"

#include <cstdint>

class Puits_flux : public Puits {
    Q_OBJECT
public:
    explicit Puits_flux(int fd = 1, QObject* parent = nullptr);

    QString nom() const override { return texte_fr_en("sortie standard", "standard output"); }
    bool ouvrir() override;
    void fermer() override;
    bool ouvert() const override { return ouvert_; }
    // Waits while the reader is slow, as a pipe makes any writer wait; never loses a part of a
    // sentence it could write.
    bool envoyer(const QByteArray& trame) override;
    QString etat() const override;
    QString derniere_erreur() const override { return erreur_; }

    // While it waits for a slow reader, a byte readable on `fd` (the signal handler's wake-up)
    // ends the wait and closes the output.
    void interrompre_par(int fd) { reveil_ = fd; }

    // The reader went away (EPIPE) or a signal ended a wait for it, as opposed to another write
    // failure.
    bool coupe() const { return coupe_; }
    uint64_t octets() const { return octets_; }

signals:
    // A write failed: the output is closed for good.
    void coupure();

private:
    bool attendre_place() const;
    void fermer_sur(const QString& erreur, bool coupe);

    int fd_;
    int reveil_ = -1;
    bool ouvert_ = false;
    bool coupe_ = false;
    uint64_t octets_ = 0;
    QString erreur_;
};
