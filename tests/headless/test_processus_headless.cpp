// Project1 --headless as a real process: how it stops (ticks, duration, signals, a reader gone),
// what it says on stderr, its exit codes, and the log it leaves.
#include "gpsd_test.h"
#include "processus_headless.h"

#include <QUdpSocket>
#include <QtTest>

#include <csignal>
#include <memory>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

class Test_processus_headless : public QObject {
    Q_OBJECT

private slots:
    // A signal between ticks ends the run after the tick in progress: every sentence of every
    // tick on every output and in the log, and the usual exit.
    void signal_arrete_apres_le_tick_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
    }
    void signal_arrete_apres_le_tick() {
        QFETCH(int, signal);
        Pty pty;
        Processus_headless p;
        QVERIFY(p.brancher(pty));
        p.lancer({"--stdout", "--sequence=1"});
        QByteArray fil;
        QVERIFY(p.attendre_lignes(6));
        QCOMPARE(::kill(static_cast<pid_t>(p.processus.processId()), signal), 0);
        QVERIFY(p.attendre_fin());
        fil = pty.lire_tout();
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());

        bool entiere = false;
        const QList<QByteArray> journal = p.journal(&entiere);
        QVERIFY(entiere);
        const int ticks = ticks_du_bilan(p.erreurs);
        QVERIFY2(ticks >= 2, p.erreurs.constData());
        QCOMPARE(journal.size(), 3 * ticks);
        for (qsizetype i = 0; i < journal.size(); ++i) {
            static const char* const debuts[] = {"$GPGGA,", "$GPVTG,", "$GPRMC,"};
            QVERIFY2(journal[i].startsWith(debuts[i % 3]) && journal[i].endsWith("*CS"),
                     journal[i].constData());
        }
        QCOMPARE(p.sortie, journal.join("\r\n") + "\r\n");
        QCOMPARE(fil, p.sortie);
        QVERIFY(p.erreurs.contains("2 sorties (COM1, sortie standard)"));
    }

    // The reader of standard output goes away: the run ends at once and cleanly, no SIGPIPE.
    void lecteur_parti() {
        int tube[2];
        QCOMPARE(::pipe2(tube, O_CLOEXEC), 0);
        Processus_headless p;
        p.sortie_vers(tube[1]);
        p.lancer({"--stdout", "--sequence=1"});
        ::close(tube[1]);
        QByteArray lu;
        while (lu.count('\n') < 3) {
            pollfd attente{tube[0], POLLIN, 0};
            QVERIFY(::poll(&attente, 1, 10000) == 1);
            char tampon[512];
            const ssize_t n = ::read(tube[0], tampon, sizeof tampon);
            QVERIFY(n > 0);
            lu.append(tampon, n);
        }
        ::close(tube[0]);
        // Nothing else would end this run.
        QVERIFY(p.attendre_fin(10000));
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
        bool entiere = false;
        const QList<QByteArray> journal = p.journal(&entiere);
        QVERIFY(entiere);
        const int ticks = ticks_du_bilan(p.erreurs);
        QVERIFY2(ticks >= 2, p.erreurs.constData());
        QCOMPARE(journal.size(), 3 * ticks);
        QVERIFY(journal.join("\r\n").startsWith(lu.trimmed()));
    }

    // The serial device goes away mid-run: its status text on stderr, and the run goes on with
    // the other output.
    void port_perdu() {
        auto pty = std::make_unique<Pty>();
        Processus_headless p;
        QVERIFY(p.brancher(*pty));
        p.lancer({"--stdout", "--sequence=1"});
        QVERIFY(p.attendre_lignes(3));
        // Both ends gone, as an adapter pulled out.
        pty.reset();
        const QByteArray perdu = QString::fromUtf8("COM1 : Port série perdu\n").toUtf8();
        QElapsedTimer t;
        t.start();
        while (!p.erreurs.contains(perdu) && t.elapsed() < 10000) {
            p.processus.waitForReadyRead(100);
            p.erreurs += p.processus.readAllStandardError();
        }
        QVERIFY2(p.erreurs.contains(perdu), p.erreurs.constData());
        // A tick after that still reaches standard output.
        p.sortie += p.processus.readAllStandardOutput();
        QVERIFY(p.attendre_lignes(static_cast<int>(p.sortie.count('\n')) + 3));
        p.processus.terminate();
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
    }

    // A reader of standard output that stops reading holds the run at its pipe, as it should;
    // a signal still ends it, with whole lines in the log.
    void signal_pendant_un_lecteur_arrete() {
        int tube[2];
        QCOMPARE(::pipe2(tube, O_CLOEXEC), 0);
        // The smallest pipe: it fills within a second at ten bursts a second.
        QVERIFY(::fcntl(tube[1], F_SETPIPE_SZ, 4096) > 0);
        Processus_headless p;
        p.sortie_vers(tube[1]);
        p.lancer({"--stdout", "--rate=10", "--sentences=GGA,GSA,GSV,VTG,RMC,GLL,ZDA"});
        QVERIFY(!p.processus.waitForFinished(2000)); // full, and waiting
        QCOMPARE(::kill(static_cast<pid_t>(p.processus.processId()), SIGTERM), 0);
        const bool fini = p.attendre_fin(5000);
        ::close(tube[0]);
        ::close(tube[1]);
        QVERIFY2(fini, "a signal did not end a run held by its reader");
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
        bool entiere = false;
        QVERIFY(!p.journal(&entiere).isEmpty());
        QVERIFY(entiere);
    }

    // The serial port cannot be opened: a warning while another output is open, the end of the
    // run when there is none.
    void port_absent_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("cfg");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<int>("lignes");
        const QByteArray connexion = "COM1 : Erreur: ne peut se connecter. Verifier config port\n";
        QTest::newRow("avec la sortie standard")
            << QStringList{"--stdout", "--ticks=3"} << true << 0 << "Avertissement : " + connexion << 9;
        QTest::newRow("sans autre sortie")
            << QStringList{"--ticks=3"} << true << 1 << "Erreur : " + connexion << 0;
        QTest::newRow("sans RS232.cfg")
            << QStringList{"--stdout", "--ticks=1"} << false << 0
            << QString::fromUtf8(
                   "Avertissement : fichier\"RS232.cfg\" Introuvable, Utilisation parametres par "
                   "défault\nAvertissement : ")
                       .toUtf8() +
                   connexion
            << 3;
    }
    void port_absent() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, cfg);
        QFETCH(int, code);
        QFETCH(QByteArray, message);
        QFETCH(int, lignes);
        Processus_headless p;
        if (cfg)
            QVERIFY(p.ecrire("RS232.cfg", "1\r\n4800\r\n"));
        p.lancer(arguments + QStringList{"--sequence=1"});
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(code), p.erreurs.constData());
        QVERIFY2(p.erreurs.startsWith(message), p.erreurs.constData());
        QCOMPARE(p.sortie.count("\r\n"), lignes);
        QCOMPARE(p.journal().size(), lignes);
    }

    // The network and virtual outputs of the command line in a run without a window: with the
    // serial port missing, UDP alone carries every sentence of the log.
    void sorties_reseau_sans_port() {
        QUdpSocket ecoute;
        QVERIFY(ecoute.bind(QHostAddress::LocalHost, 0));
        Processus_headless p;
        QVERIFY(p.ecrire("RS232.cfg", "1\r\n4800\r\n"));
        const QString udp = QStringLiteral("127.0.0.1:%1").arg(ecoute.localPort());
        p.lancer({"--udp=" + udp, QStringLiteral("--tcp=127.0.0.1:%1").arg(port_libre()), "--pty",
                  "--ticks=3", "--sequence=1"});
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
        QVERIFY2(p.erreurs.startsWith("Avertissement : COM1 : "), p.erreurs.constData());
        QVERIFY2(p.erreurs.contains("3 sorties (Port virtuel gps-virtuel, TCP 127.0.0.1:"),
                 p.erreurs.constData());
        QVERIFY2(p.erreurs.contains(", UDP " + udp.toUtf8() + ")"), p.erreurs.constData());
        QList<QByteArray> datagrammes;
        while (ecoute.hasPendingDatagrams()) {
            QByteArray d(static_cast<qsizetype>(ecoute.pendingDatagramSize()), '\0');
            ecoute.readDatagram(d.data(), d.size());
            datagrammes << d;
        }
        const QList<QByteArray> journal = p.journal();
        QCOMPARE(journal.size(), 9);
        QCOMPARE(datagrammes.size(), journal.size());
        for (qsizetype i = 0; i < journal.size(); ++i)
            QCOMPARE(datagrammes[i], journal[i] + "\r\n");
        // The link goes with the run.
        QVERIFY(!QFileInfo(p.chemin(QStringLiteral("gps-virtuel"))).isSymLink());
    }

    // Port and speed from the command line: RS232.cfg is not read, the line runs at that speed.
    void port_et_vitesse_de_la_ligne_de_commande() {
        Pty pty;
        Processus_headless p;
        QVERIFY(p.brancher(pty));
        QVERIFY(QFile::remove(p.chemin("RS232.cfg")));
        QVERIFY(p.lier(2, pty.chemin()));
        QVERIFY(p.lier(1, p.chemin("absent")));
        p.lancer({"--ticks=2", "--sequence=1", "--port=2", "--baud=9600"});
        // While the port is open: the port restores the device's settings when it closes.
        QByteArray fil = pty.lire(1, 5000);
        const termios reglages = pty.reglages();
        QCOMPARE(cfgetospeed(&reglages), speed_t{B9600});
        QVERIFY(p.attendre_fin());
        fil += pty.lire_tout();
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
        QVERIFY2(p.erreurs.startsWith("Bilan : 2 séquences, 6 trames, ") &&
                     p.erreurs.endsWith(" 1 sortie (COM2)\n"),
                 p.erreurs.constData());
        QCOMPARE(fil, p.journal().join("\r\n") + "\r\n");
    }

    // A log that cannot be written ends the run with code 1 and its French text.
    void journal_impossible() {
        Processus_headless p;
        QVERIFY(QDir(p.chemin({})).mkdir("mesure.txt"));
        p.lancer({"--stdout", "--ticks=1"});
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(1), p.erreurs.constData());
        // Created once the outputs are open and the port step done: after its warnings.
        QVERIFY2(p.erreurs.contains("\nErreur : mesure.txt : "), p.erreurs.constData());
        QVERIFY(p.sortie.isEmpty());
    }
    // The log reaches the file size limit (ulimit -f): not killed by SIGXFSZ, the outputs get
    // every sentence of every burst, the failure is said once with the file's name and errno,
    // the log holds whole lines only, and the run ends with code 1.
    void journal_a_la_taille_limite() {
        Processus_headless p;
        p.processus.setChildProcessModifier([] {
            const rlimit limite{400, 400};
            ::setrlimit(RLIMIT_FSIZE, &limite);
        });
        p.lancer({"--stdout", "--ticks=20", "--rate=10"});
        QVERIFY(p.attendre_fin());
        QCOMPARE(p.processus.exitStatus(), QProcess::NormalExit);
        QVERIFY2(p.fin_normale(1), p.erreurs.constData());
        QCOMPARE(p.erreurs.count("errno"), 1);
        QVERIFY2(p.erreurs.contains("mesure.txt") && p.erreurs.contains("(errno 27"), p.erreurs.constData());
        QCOMPARE(ticks_du_bilan(p.erreurs), 20);
        QCOMPARE(p.sortie.count("\r\n"), 60);
        QCOMPARE(p.sortie.count("$GPGGA,"), 20);
        bool entiere = false;
        QVERIFY(!p.journal(&entiere).isEmpty());
        QVERIFY(entiere);
        QVERIFY(p.lire("mesure.txt").size() <= 400);
    }

    // Deleted between two ticks: every later sentence still goes out, the failure is said once,
    // the log is not re-created, and the run ends with code 1.
    void journal_efface() {
        Processus_headless p;
        p.lancer({"--stdout", "--sequence=1", "--ticks=3"});
        QVERIFY(p.attendre_lignes(3));
        // The first tick's last sentence is on stdout before it is in the log.
        QTRY_COMPARE(p.journal().size(), 3);
        QVERIFY(QFile::remove(p.chemin("mesure.txt")));
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(1), p.erreurs.constData());
        QCOMPARE(p.erreurs.count("errno"), 1);
        QVERIFY2(p.erreurs.contains("mesure.txt") && p.erreurs.contains("(errno 2 "), p.erreurs.constData());
        QCOMPARE(p.sortie.count("\r\n"), 9);
        QCOMPARE(ticks_du_bilan(p.erreurs), 3);
        QVERIFY(!QFile::exists(p.chemin("mesure.txt")));
    }

    // Standard output that cannot take the bytes (a full disk): the tick goes on to its end on
    // the other outputs and in the log, then the run ends with code 1.
    void sortie_standard_pleine() {
        Processus_headless p;
        p.processus.setStandardOutputFile(QStringLiteral("/dev/full"));
        p.lancer({"--stdout", "--ticks=3", "--sequence=1"});
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(1), p.erreurs.constData());
        QVERIFY2(p.erreurs.contains("Erreur : sortie standard : Disque plein\n"), p.erreurs.constData());
        QCOMPARE(ticks_du_bilan(p.erreurs), 1);
        QCOMPARE(p.journal().size(), 3);
    }

    // Bad options: one line on stderr, code 2, nothing run, nothing written.
    void refus_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("valeur refusée") << QStringList{"--ticks=0"};
        QTest::newRow("option inconnue") << QStringList{"--bavard"};
        QTest::newRow("argument en trop") << QStringList{"COM1"};
        QTest::newRow("valeur manquante") << QStringList{"--ticks"};
    }
    void refus() {
        QFETCH(QStringList, arguments);
        Processus_headless p;
        p.lancer(arguments);
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(2), p.erreurs.constData());
        QVERIFY2(p.erreurs.startsWith("Project1: ") && p.erreurs.count('\n') == 1, p.erreurs.constData());
        QVERIFY(p.sortie.isEmpty());
        QVERIFY(!QFile::exists(p.chemin("mesure.txt")));
    }

    // Progress lines only when asked; the summary always, its bytes those of the output.
    void progression_et_bilan_data() {
        QTest::addColumn<bool>("bavard");
        QTest::newRow("sans --verbose") << false;
        QTest::newRow("--verbose") << true;
    }
    void progression_et_bilan() {
        QFETCH(bool, bavard);
        Processus_headless p;
        p.lancer(bavard ? QStringList{"--stdout", "--ticks=2", "--verbose"}
                        : QStringList{"--stdout", "--ticks=2"});
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
        QList<QByteArray> lignes = p.erreurs.split('\n');
        QCOMPARE(lignes.takeLast(), QByteArray());
        QCOMPARE(lignes.takeLast(), "Bilan : 2 séquences, 6 trames, " + QByteArray::number(p.sortie.size()) +
                                        " octets, 1 sortie (sortie standard)");
        while (!lignes.isEmpty() && lignes.first().startsWith("Avertissement : "))
            lignes.removeFirst();
        QCOMPARE(lignes.size(), bavard ? 2 : 0);
        for (qsizetype i = 0; i < lignes.size(); ++i) {
            const QByteArray gga = p.sortie.split('\n')[3 * i];
            const QByteArray heure = gga.mid(7, 2) + ':' + gga.mid(9, 2) + ':' + gga.mid(11, 2);
            QVERIFY2(lignes[i].startsWith(QString::fromUtf8("séquence %1  ").arg(i + 1).toUtf8() + heure),
                     lignes[i].constData());
            QVERIFY2(lignes[i].contains("Lat:") && lignes[i].contains("Long:"), lignes[i].constData());
        }
    }

    // Under a locale that is not French, the refusals, the warnings and the summary are
    // English; the original port texts stay as they are.
    void textes_du_lieu_data() {
        QTest::addColumn<QByteArray>("lc_all");
        QTest::addColumn<QByteArray>("lang");
        QTest::newRow("LANG=en_US.UTF-8") << QByteArray() << QByteArray("en_US.UTF-8");
        QTest::newRow("LC_ALL=C devant LANG fr") << QByteArray("C") << QByteArray("fr_FR.UTF-8");
    }
    void textes_du_lieu() {
        QFETCH(QByteArray, lc_all);
        QFETCH(QByteArray, lang);
        const auto poser_lieu = [&](Processus_headless& q) {
            if (lc_all.isEmpty())
                q.lieu({{"LANG", lang.constData()}});
            else
                q.lieu({{"LC_ALL", lc_all.constData()}, {"LANG", lang.constData()}});
        };
        Processus_headless p;
        poser_lieu(p);
        p.lancer({"--stdout", "--ticks=2", "--verbose"});
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
        QList<QByteArray> lignes = p.erreurs.split('\n');
        QCOMPARE(lignes.takeLast(), QByteArray());
        QCOMPARE(lignes.takeLast(), "Summary: 2 sequences, 6 sentences, " +
                                        QByteArray::number(p.sortie.size()) +
                                        " bytes, 1 output (standard output)");
        QVERIFY2(lignes.contains("Warning: COM1 : Erreur: ne peut se connecter. Verifier config port"),
                 p.erreurs.constData());
        QVERIFY2(!p.erreurs.contains("Avertissement") && !p.erreurs.contains("Bilan"), p.erreurs.constData());
        QVERIFY2(lignes.last().startsWith("sequence 2  "), lignes.last().constData());

        Processus_headless refus;
        poser_lieu(refus);
        refus.lancer({"--ticks"});
        QVERIFY(refus.attendre_fin());
        QVERIFY2(refus.fin_normale(2), refus.erreurs.constData());
        QVERIFY2(
            refus.erreurs.startsWith("Project1: option --ticks: missing value, expected with --headless, "
                                     "stops after N sequences"),
            refus.erreurs.constData());
    }

    // The sentences given on the command line, in their fixed order whatever the list's.
    void selection_des_trames() {
        Processus_headless p;
        p.lancer({"--stdout", "--ticks=2", "--sentences=RMC,GGA"});
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
        QList<QByteArray> lignes = p.sortie.split('\n');
        QCOMPARE(lignes.takeLast(), QByteArray());
        QCOMPARE(lignes.size(), 4);
        for (qsizetype i = 0; i < lignes.size(); ++i)
            QVERIFY2(lignes[i].startsWith(i % 2 ? "$GPRMC," : "$GPGGA,"), lignes[i].constData());
    }

    // Ends by itself after the duration, with whole ticks only.
    void duree() {
        Processus_headless p;
        QElapsedTimer t;
        t.start();
        p.lancer({"--stdout", "--sequence=1", "--duration=1.5"});
        QVERIFY(p.attendre_fin());
        QVERIFY(t.elapsed() >= 1500);
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
        bool entiere = false;
        const QList<QByteArray> journal = p.journal(&entiere);
        QVERIFY(entiere);
        QCOMPARE(journal.size(), 3 * ticks_du_bilan(p.erreurs));
        QCOMPARE(p.sortie.count("\r\n"), journal.size());
    }

    // At a rate or locked to the second, the first burst names the first slot after the run was
    // validated: not before the start, and no later than the slot after the warning written once
    // the schedule was armed (read here later still), so no whole period left out.
    void premier_creneau_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("grille_ms");
        QTest::newRow("1 Hz") << QStringList{"--rate=1"} << 1000;
        QTest::newRow("10 Hz") << QStringList{"--rate=10"} << 100;
        QTest::newRow("second, every 5 s") << QStringList{"--align-second", "--sequence=5"} << 1000;
    }
    void premier_creneau() {
        QFETCH(QStringList, arguments);
        QFETCH(int, grille_ms);
        const auto ms_du_jour = [] { return QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay(); };
        Processus_headless p;
        QVERIFY(p.ecrire("RS232.cfg", "1\r\n4800\r\n"));
        const int debut = ms_du_jour();
        if (debut > 86400000 - 20000)
            QSKIP("too close to midnight");
        p.lancer(arguments + QStringList{"--stdout", "--ticks=1", "--time=utc", "--sentences=GGA"});
        const QByteArray avertissement = "Avertissement : COM1 : ";
        while (!p.erreurs.contains(avertissement) && p.processus.state() != QProcess::NotRunning) {
            p.processus.waitForReadyRead(10);
            p.erreurs += p.processus.readAllStandardError();
        }
        const int averti = ms_du_jour();
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
        QVERIFY2(p.erreurs.startsWith(avertissement), p.erreurs.constData());
        QVERIFY2(p.sortie.startsWith("$GPGGA,"), p.sortie.constData());
        const auto nombre = [&p](int i, int n) { return p.sortie.mid(i, n).toInt(); };
        const int nomme =
            ((nombre(7, 2) * 60 + nombre(9, 2)) * 60 + nombre(11, 2)) * 1000 + nombre(14, 2) * 10;
        QVERIFY2(nomme >= debut, qPrintable(QStringLiteral("%1 < %2").arg(nomme).arg(debut)));
        const int creneau_apres = (averti / grille_ms + 1) * grille_ms;
        QVERIFY2(nomme <= creneau_apres, qPrintable(QStringLiteral("%1 > %2").arg(nomme).arg(creneau_apres)));
    }
};

QTEST_GUILESS_MAIN(Test_processus_headless)
#include "test_processus_headless.moc"
