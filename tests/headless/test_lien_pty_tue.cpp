// A run killed with SIGKILL leaves its virtual port's link behind; the next run on the same path
// takes it back, even when its own pseudo-terminal gets the same number, and a listener of the
// link reads its sentences.
#include "processus_headless.h"

#include <QFileInfo>
#include <QtTest>

#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a listener opening the link reads until it holds a whole sentence, within a while.
QByteArray lire_une_trame(const QString& lien) {
    const int fd = ::open(QFile::encodeName(lien).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return {};
    QByteArray lu;
    QElapsedTimer t;
    t.start();
    while (!(lu.contains('$') && lu.indexOf("\r\n", lu.indexOf('$')) > 0) && t.elapsed() < 10000) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 200) > 0) {
            char tampon[4096];
            const ssize_t n = ::read(fd, tampon, sizeof tampon);
            if (n > 0)
                lu.append(tampon, n);
        }
    }
    ::close(fd);
    return lu;
}

// The link's target once the run has made it.
QString attendre_lien(const QString& lien) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000) {
        if (QFileInfo(lien).isSymLink() && QFileInfo::exists(lien))
            return QFileInfo(lien).symLinkTarget();
        QTest::qWait(20);
    }
    return {};
}

// When the link itself was last made (lstat's change time), to tell a new link from the old one
// even when both lead to the same number.
qint64 fait_a(const QString& lien) {
    struct stat s {};
    if (::lstat(QFile::encodeName(lien).constData(), &s) != 0)
        return -1;
    return qint64{s.st_ctim.tv_sec} * 1000000000 + s.st_ctim.tv_nsec;
}

// The target of the link the second run makes; empty when that run refused the path (the old
// link then leads to a pty another process took meanwhile) or made none in time.
QString attendre_nouveau_lien(const QString& lien, qint64 ancien, QProcess& run) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000 && run.state() == QProcess::Running) {
        const qint64 maintenant = fait_a(lien);
        if (maintenant != ancien && maintenant != -1 && QFileInfo::exists(lien))
            return QFileInfo(lien).symLinkTarget();
        QTest::qWait(20);
    }
    return {};
}

} // namespace

class Test_lien_pty_tue : public QObject {
    Q_OBJECT
private slots:
    void lien_laisse_par_un_run_tue_repris() {
        Processus_headless p;
        QVERIFY(p.ecrire("RS232.cfg", "1\r\n4800\r\n"));
        const QString lien = p.chemin(QStringLiteral("gps-virtuel"));
        const QStringList arguments{"--pty=gps-virtuel", "--sequence=1"};

        p.lancer(arguments);
        const QString premier = attendre_lien(lien);
        QVERIFY2(premier.startsWith("/dev/pts/"), p.processus.readAllStandardError().constData());
        QVERIFY(lire_une_trame(lien).contains("$GPGGA,"));
        QCOMPARE(::kill(static_cast<pid_t>(p.processus.processId()), SIGKILL), 0);
        QVERIFY(p.processus.waitForFinished(5000));
        QCOMPARE(p.processus.exitStatus(), QProcess::CrashExit);
        // Left behind, leading to a number that is free now.
        QCOMPARE(QFileInfo(lien).symLinkTarget(), premier);
        QVERIFY(!QFileInfo::exists(premier));
        const qint64 ancien = fait_a(lien);

        p.lancer(arguments);
        const QString second = attendre_nouveau_lien(lien, ancien, p.processus);
        if (second.isEmpty() && QFileInfo::exists(premier))
            QSKIP("another process took the freed pseudo-terminal first: the link is rightly kept");
        QVERIFY2(!second.isEmpty(), p.erreurs.constData());
        if (second != premier)
            qInfo("the second run got %s, not %s", qPrintable(second), qPrintable(premier));
        const QByteArray lu = lire_une_trame(lien);
        p.attendre_fin(0);
        QVERIFY2(lu.contains("$GPGGA,"), (lu + p.erreurs).constData());
        QVERIFY(p.processus.state() == QProcess::Running);
        QCOMPARE(::kill(static_cast<pid_t>(p.processus.processId()), SIGTERM), 0);
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
        QVERIFY2(!p.erreurs.contains("port virtuel non ouvert"), p.erreurs.constData());
        QVERIFY(!QFileInfo(lien).isSymLink()); // a clean end takes it away
    }
};

QTEST_GUILESS_MAIN(Test_lien_pty_tue)
#include "test_lien_pty_tue.moc"
