#pragma once
// Project1 --headless as a child process in its own temporary working folder, with neither a
// display nor a platform plugin named in its environment.
#include "gpsd_test.h"
#include "pty_test.h"

#include <QByteArray>
#include <QHostAddress>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTcpSocket>
#include <QTest>

#include <initializer_list>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

class Processus_headless : public Dossier_essai {
public:
    Processus_headless() {
        // COM1 leads nowhere until a test plugs it in: never a device of this machine.
        lier(1, chemin(QStringLiteral("absent")));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* nom : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(nom));
        processus.setProcessEnvironment(env);
        // The texts the tests read are the French ones, whatever this machine's locale.
        lieu({{"LANG", "fr_FR.UTF-8"}});
        processus.setWorkingDirectory(racine());
        processus.setProgram(QStringLiteral(PROJECT1));
    }
    ~Processus_headless() {
        if (processus.state() != QProcess::NotRunning) {
            processus.kill();
            processus.waitForFinished(5000);
        }
    }

    // The child's locale: these variables only, among LC_ALL, LC_MESSAGES and LANG.
    void lieu(std::initializer_list<std::pair<const char*, const char*>> variables) {
        QProcessEnvironment env = processus.processEnvironment();
        for (const char* nom : {"LC_ALL", "LC_MESSAGES", "LANG"})
            env.remove(QString::fromLatin1(nom));
        for (const auto& [nom, valeur] : variables)
            env.insert(QString::fromLatin1(nom), QString::fromLatin1(valeur));
        processus.setProcessEnvironment(env);
    }

    // COM1 leads to the pseudo-terminal at 4800 baud. The child opens it by its link only: it
    // inherits neither end, so closing them here is the device going away.
    bool brancher(const Pty& pty) const {
        return pty.valide() && ::fcntl(pty.maitre(), F_SETFD, FD_CLOEXEC) == 0 &&
               ::fcntl(pty.esclave(), F_SETFD, FD_CLOEXEC) == 0 && Dossier_essai::brancher(1, pty, 4800);
    }

    // Standard output to this process's descriptor `fd`, which the child opens by its path: a
    // plain pipe as a shell would give it.
    void sortie_vers(int fd) {
        processus.setStandardOutputFile(QStringLiteral("/proc/%1/fd/%2").arg(::getpid()).arg(fd));
    }

    void lancer(const QStringList& arguments) {
        processus.setArguments(QStringList{QStringLiteral("--headless")} + arguments);
        processus.start();
        QVERIFY2(processus.waitForStarted(5000), qPrintable(processus.errorString()));
    }
    // Until it ends by itself; what it wrote on each stream is kept.
    bool attendre_fin(int delai_ms = 20000) {
        const bool fini = processus.waitForFinished(delai_ms);
        sortie += processus.readAllStandardOutput();
        erreurs += processus.readAllStandardError();
        return fini;
    }
    // The same, serving this process's events meanwhile (its own listeners on the run's sockets).
    bool attendre_fin_en_servant(int delai_ms = 30000) {
        const bool fini = attendre([this] { return processus.state() == QProcess::NotRunning; }, delai_ms);
        sortie += processus.readAllStandardOutput();
        erreurs += processus.readAllStandardError();
        return fini;
    }
    // Reads standard output until it holds `lignes` whole lines.
    bool attendre_lignes(int lignes, int delai_ms = 15000) {
        QElapsedTimer t;
        t.start();
        while (sortie.count('\n') < lignes && t.elapsed() < delai_ms) {
            processus.waitForReadyRead(100);
            sortie += processus.readAllStandardOutput();
        }
        return sortie.count('\n') >= lignes;
    }
    bool fin_normale(int code) const {
        return processus.exitStatus() == QProcess::NormalExit && processus.exitCode() == code;
    }

    // The log's lines after its header, each without its CR LF; `entiere` false when one is not
    // ended by CR LF.
    QList<QByteArray> journal(bool* entiere = nullptr) const {
        const QByteArray octets = lire(QStringLiteral("mesure.txt"));
        if (entiere)
            *entiere = octets.endsWith("\r\n") && octets.count('\n') == octets.count("\r\n");
        QList<QByteArray> l = lignes(octets);
        if (!l.isEmpty())
            l.removeFirst();
        return l;
    }

    QProcess processus;
    QByteArray sortie, erreurs;
};

// The number after "Bilan : " in the summary line, -1 without one.
inline int ticks_du_bilan(const QByteArray& erreurs) {
    const qsizetype i = erreurs.lastIndexOf("Bilan : ");
    if (i < 0)
        return -1;
    return erreurs.mid(i + 8).split(' ').value(0).toInt();
}

// `client` connected to the run's TCP server on 127.0.0.1, tried again until the run listens.
inline bool connecter_quand_il_ecoute(QTcpSocket& client, quint16 port) {
    return attendre([&] {
        client.abort();
        client.connectToHost(QHostAddress::LocalHost, port);
        return client.waitForConnected(200);
    });
}
