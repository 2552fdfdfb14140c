#pragma once
// A real pseudo-terminal pair and a temporary working directory where COMn links lead to it;
// shared by the serial tests, the window tests and the window tools of bench/.
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

// The master side is the far end: the test reads what we send and writes what we receive.
class Pty {
public:
    Pty() {
        if (::openpty(&maitre_, &esclave_, nullptr, nullptr, nullptr) == 0) {
            chemin_ = QString::fromLocal8Bit(::ttyname(esclave_));
            ::fcntl(maitre_, F_SETFL, ::fcntl(maitre_, F_GETFL) | O_NONBLOCK);
        }
    }
    ~Pty() {
        fermer_maitre();
        if (esclave_ >= 0) {
            ::close(esclave_);
        }
    }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    bool valide() const { return maitre_ >= 0 && !chemin_.isEmpty(); }
    const QString& chemin() const { return chemin_; }
    int maitre() const { return maitre_; }
    int esclave() const { return esclave_; }

    void fermer_maitre() {
        if (maitre_ >= 0) {
            ::close(maitre_);
            maitre_ = -1;
        }
    }

    // Reads until `attendu` bytes came or nothing came for `silence_ms`; serves no events, for a
    // sender that needs no event loop.
    QByteArray lire(qsizetype attendu, int silence_ms = 500) const {
        QByteArray lu;
        char tampon[4096];
        while (lu.size() < attendu) {
            pollfd p{maitre_, POLLIN, 0};
            if (::poll(&p, 1, silence_ms) <= 0) {
                break;
            }
            const ssize_t n = ::read(maitre_, tampon, sizeof tampon);
            if (n <= 0) {
                break;
            }
            lu.append(tampon, n);
        }
        return lu;
    }

    // What waits now, without waiting for more.
    QByteArray lire_tout() const { return lire(1 << 30, 50); }

    // Reads until `n` bytes came or `delai_ms` ran out, serving Qt events meanwhile, for a sender
    // driven by the event loop (the window and its timer).
    QByteArray recevoir(qsizetype n, int delai_ms = 3000) const {
        QByteArray recu;
        QElapsedTimer t;
        t.start();
        while (recu.size() < n && t.elapsed() < delai_ms) {
            char tampon[4096];
            const ssize_t lu = ::read(maitre_, tampon, sizeof tampon);
            if (lu > 0)
                recu.append(tampon, lu);
            else
                QTest::qWait(5);
        }
        return recu;
    }

    // What the event loop sends within a short while (expected: nothing).
    QByteArray vider(int delai_ms = 150) const { return recevoir(1 << 20, delai_ms); }

    bool ecrire(const QByteArray& octets) const {
        return ::write(maitre_, octets.constData(), static_cast<size_t>(octets.size())) == octets.size();
    }

    // Waits until `n` bytes written on the master wait in the device's input queue.
    bool attendre_en_entree(int n) const {
        QElapsedTimer chrono;
        chrono.start();
        int en_attente = 0;
        while (chrono.elapsed() < 5000) {
            if (::ioctl(esclave_, FIONREAD, &en_attente) == 0 && en_attente >= n) {
                return true;
            }
            ::usleep(1000);
        }
        return false;
    }

    // Line settings as the device holds them (a master reports its slave's).
    termios reglages() const {
        termios t{};
        ::tcgetattr(maitre_, &t);
        return t;
    }

private:
    int maitre_ = -1;
    int esclave_ = -1;
    QString chemin_;
};

// The whole lines of what a far end read, each without its CR LF; what follows the last LF is
// not a whole sentence yet.
inline QList<QByteArray> lignes(const QByteArray& flux) {
    QList<QByteArray> l = flux.split('\n');
    l.removeLast();
    for (QByteArray& x : l)
        x.chop(1); // the CR
    return l;
}

// A temporary folder, removed with the object, and the files and COMn links made in it.
class Dossier_essai {
public:
    Dossier_essai() = default;
    Dossier_essai(const Dossier_essai&) = delete;
    Dossier_essai& operator=(const Dossier_essai&) = delete;

    QString racine() const { return dossier_.path(); }
    QString chemin(const QString& nom) const { return dossier_.filePath(nom); }
    bool lier(int numero, const QString& cible) const {
        const QString lien = chemin(QStringLiteral("COM%1").arg(numero));
        QFile::remove(lien);
        return QFile::link(cible, lien);
    }
    bool ecrire(const QString& nom, const QByteArray& octets) const {
        QFile f(chemin(nom));
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size();
    }
    // COMn leads to the pseudo-terminal and RS232.cfg names that port at `vitesse` baud.
    bool brancher(int numero, const Pty& pty, int vitesse) const {
        return pty.valide() && lier(numero, pty.chemin()) &&
               ecrire(QStringLiteral("RS232.cfg"),
                      QByteArray::number(numero) + "\r\n" + QByteArray::number(vitesse) + "\r\n");
    }
    // The file's bytes, empty when it cannot be read.
    QByteArray lire(const QString& nom) const {
        QFile f(chemin(nom));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir dossier_;
};

// Makes a temporary folder the working directory for the life of the object.
class Dossier_travail : public Dossier_essai {
public:
    Dossier_travail() : precedent_(QDir::currentPath()) { QDir::setCurrent(racine()); }
    ~Dossier_travail() { QDir::setCurrent(precedent_); }

private:
    QString precedent_;
};
