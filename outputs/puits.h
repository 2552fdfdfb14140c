#pragma once
#include "langue_texte.h"

#include <QByteArray>
#include <QObject>
#include <QString>

// One output of the emitted stream (serial port, virtual port, TCP server, UDP sender, stdout).
// Every open sink receives every sentence's bytes; each keeps its own open state, counters and
// last error, so one failing output never stops the others.
class Puits : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Puits() override = default;

    // Short name for the operator: "COM1", "TCP 127.0.0.1:10110", ...
    virtual QString nom() const = 0;
    // False with derniere_erreur() set; opening an open sink changes nothing.
    virtual bool ouvrir() = 0;
    virtual void fermer() = 0;
    virtual bool ouvert() const = 0;
    // One whole sentence, its CR LF included. True when it went out (or was queued) whole.
    // Must not hold the caller up, except where the device itself makes it wait.
    virtual bool envoyer(const QByteArray& trame) = 0;
    // A burst whose sentences are all at hand: an output may hold them from debut_rafale() and
    // hand them over together at fin_rafale(), which follows at once. By default each goes as sent.
    virtual void debut_rafale() {}
    virtual void fin_rafale() {}
    // Within such a burst, its whole bytes before its sentences are told one by one: an output
    // that takes them hands them over at once and lets the same sentences that follow go by.
    // By default nothing is done here and each goes as sent.
    virtual void devancer(const QByteArray& rafale) { (void)rafale; }
    // One-line state for the operator: "2 clients", "120 datagrammes", the link path, ...
    virtual QString etat() const = 0;
    virtual QString derniere_erreur() const = 0;
    // A few words for the status bar's summary of the outputs: "TCP 127.0.0.1:10110 (2 clients)".
    // By default its name and state, or that it failed.
    virtual QString resume(Langue langue) const {
        return QStringLiteral("%1 (%2)").arg(nom(),
                                             ouvert() ? etat() : en_langue(langue, "en échec", "failed"));
    }

signals:
    // Bytes from the far end, for the receive pane.
    void recu(const QByteArray& octets);
    // Open state, counters or last error changed.
    void etat_change();
};

// "1 client", "2 clients": the plural the same in both languages.
QString compte_resume(qint64 n, const QString& mot);
