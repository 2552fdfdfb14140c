// SIGINT and SIGTERM quit as the menu's Quit does, in real child processes: the program itself,
// and this test run again as a child that validates the real window on a pseudo-terminal.
#include "arret_signal.h"
#include "pty_test.h"
#include "simulateur_gps.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstring>

namespace {

constexpr const char* option_enfant = "--enfant";

// The child: the window as the program builds it, validated at once, until a signal quits it.
int enfant(int argc, char* argv[]) {
    QApplication application(argc, argv);
    Tsimu_gps simu_gps;
    Arret_signal arret([&simu_gps] { simu_gps.SORTIR(); });
    simu_gps.show();
    QTimer::singleShot(0, &simu_gps, [&simu_gps] {
        if (auto* b = simu_gps.findChild<QPushButton*>("Button1_Init"))
            b->click();
    });
    return application.exec();
}

// Where the serial library puts the lock file of `peripherique`, when it put one.
QString fichier_verrou(const QString& peripherique) {
    QString nom = peripherique;
    nom.remove(0, QStringLiteral("/dev/").size()).replace('/', '_');
    for (const char* dossier : {"/var/lock", "/run/lock", "/tmp", "/var/tmp"}) {
        const QString chemin = QString::fromLatin1(dossier) + "/LCK.." + nom;
        if (QFileInfo::exists(chemin))
            return chemin;
    }
    return {};
}

bool fin_par_signal(QProcess& p, int numero) {
    ::kill(static_cast<pid_t>(p.processId()), numero);
    return p.waitForFinished(15000);
}

} // namespace

class TestArretSignal : public QObject {
    Q_OBJECT
private slots:
    void signalQuitsAndRemovesTheLock_data() {
        QTest::addColumn<int>("numero");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void signalQuitsAndRemovesTheLock() {
        QFETCH(int, numero);
        Pty pty;
        Dossier_travail travail;
        QVERIFY(travail.brancher(1, pty, 4800));
        QProcess p;
        p.setProcessEnvironment([] {
            QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
            e.insert("QT_QPA_PLATFORM", "offscreen");
            return e;
        }());
        p.start(QCoreApplication::applicationFilePath(), {option_enfant});
        QVERIFY(p.waitForStarted());
        // The first timed tick shows that the port is open.
        QVERIFY(pty.lire(6, 10000).startsWith("$GPGGA"));
        const QString verrou = fichier_verrou(pty.chemin());

        QVERIFY(fin_par_signal(p, numero));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        if (!verrou.isEmpty())
            QVERIFY2(!QFileInfo::exists(verrou), qPrintable(verrou));
        const QByteArray journal = travail.lire("mesure.txt");
        QVERIFY(journal.endsWith("\r\n"));
        QVERIFY(journal.count("\r\n$GP") >= 1);
    }

    void programQuitsOnSigterm() {
        Dossier_travail travail;
        QProcess p;
        p.setProcessEnvironment([] {
            QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
            e.insert("QT_QPA_PLATFORM", "offscreen");
            return e;
        }());
        p.start(QStringLiteral(SIMU_PROGRAMME), {});
        QVERIFY(p.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(travail.lire("mesure.txt").endsWith("\r\n"), 10000);
        QVERIFY(fin_par_signal(p, SIGTERM));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
    }
};

int main(int argc, char* argv[]) {
    if (argc > 1 && std::strcmp(argv[1], option_enfant) == 0)
        return enfant(argc, argv);
    QApplication application(argc, argv);
    TestArretSignal test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_arret_signal.moc"
