#pragma once
// Shared by the window tests: a temporary working folder, a pseudo-terminal behind COM1, a
// pinned clock, a timer driven by hand and a recorder for modal boxes.
#include "minuterie.h"
#include "simulateur_gps.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <functional>
#include <memory>
#include <poll.h>
#include <pty.h>
#include <string>
#include <unistd.h>

// A period counts every time the timer starts timing anew, so a test sees a restart.
class Minuterie_factice : public Minuterie {
public:
    void activer() override {
        if (!active_) {
            active_ = true;
            ++periodes;
        }
    }
    void arreter() override { active_ = false; }
    void fixer_intervalle(int ms) override {
        if (ms == intervalle_)
            return;
        intervalle_ = ms;
        if (active_)
            ++periodes;
    }
    bool active() const override { return active_; }
    int intervalle() const override { return intervalle_; }

    // The end of the period in progress.
    void echeance_periode() {
        QVERIFY(active_);
        ++periodes;
        echeance();
    }

    int periodes = 0;

private:
    bool active_ = false;
    int intervalle_ = 1000;
};

// The test's own working folder, left when the fixture goes.
struct Dossier_travail {
    QTemporaryDir dossier;
    QString ancien = QDir::currentPath();
    Dossier_travail() { QDir::setCurrent(dossier.path()); }
    ~Dossier_travail() { QDir::setCurrent(ancien); }
    static void ecrire(const QString& nom, const QByteArray& octets) {
        QFile f(nom);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }
    static QByteArray lire(const QString& nom) {
        QFile f(nom);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// A pseudo-terminal pair; the slave is reached as COM1 from the working folder.
struct Pty {
    int maitre = -1, esclave = -1;
    Pty() {
        char nom[256] = {};
        if (openpty(&maitre, &esclave, nom, nullptr, nullptr) != 0)
            qFatal("openpty");
        QFile::remove("COM1");
        QFile::link(QString::fromLocal8Bit(nom), "COM1");
        fcntl(maitre, F_SETFL, fcntl(maitre, F_GETFL) | O_NONBLOCK);
    }
    ~Pty() {
        ::close(esclave);
        ::close(maitre);
    }
    // Reads from the far end until n bytes came or the delay ran out, serving events meanwhile.
    QByteArray lire(qsizetype n, int delai_ms = 3000) const {
        QByteArray recu;
        QElapsedTimer t;
        t.start();
        while (recu.size() < n && t.elapsed() < delai_ms) {
            char tampon[4096];
            const ssize_t lu = ::read(maitre, tampon, sizeof tampon);
            if (lu > 0)
                recu.append(tampon, lu);
            else
                QTest::qWait(5);
        }
        return recu;
    }
    // What arrives within a short while (expected: nothing).
    QByteArray vider(int delai_ms = 150) const { return lire(1 << 20, delai_ms); }
    void ecrire(const QByteArray& octets) const {
        if (::write(maitre, octets.constData(), static_cast<size_t>(octets.size())) != octets.size())
            qFatal("write");
    }
};

// Closes every modal message box as it opens and keeps its text.
struct Fermeture_boites {
    QStringList textes;
    QTimer veille;
    Fermeture_boites() {
        QObject::connect(&veille, &QTimer::timeout, &veille, [this] {
            if (auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                textes << boite->text();
                boite->done(QMessageBox::Ok);
            }
        });
        veille.start(10);
    }
};

// The window with a pinned clock, a hand-driven timer and recorded error reports.
struct Fenetre_test {
    std::string heure = "14:05:09";
    std::function<void()> panne; // run by the clock before it answers: a failure to inject
    Minuterie_factice* minuterie = nullptr;
    QStringList erreurs;
    std::unique_ptr<Tsimu_gps> fenetre;

    Fenetre_test() {
        auto m = std::make_unique<Minuterie_factice>();
        minuterie = m.get();
        Tsimu_gps::Dependances d;
        d.minuterie = std::move(m);
        d.rapporteur = [this](const QString& texte) { erreurs << texte; };
        fenetre = std::make_unique<Tsimu_gps>(
            [this] {
                if (panne)
                    panne();
                return heure;
            },
            std::move(d));
    }
    template <class T> T* controle(const char* nom) const {
        T* c = fenetre->findChild<T*>(QString::fromLatin1(nom));
        if (!c)
            qFatal("no control %s", nom);
        return c;
    }
};

inline const char* const ligne_entete_attendue = " trames_emises,$GPGGA, $GPVTG, $GPRMC\r\n";
