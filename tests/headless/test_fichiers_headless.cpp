// The files of a run without a window, as a real process: simu_gps.ini read as the window reads
// it (--no-ini skips it, a huge one is refused), RS232.cfg that cannot serve, the log left alone
// by a refused start or put elsewhere with --log, and a duration that gives a fixed count.
#include "processus_headless.h"

#include <QDir>
#include <QUdpSocket>
#include <QtTest>

#include <random>

class Test_fichiers_headless : public QObject {
    Q_OBJECT

private slots:
    // What the window saved applies (the options, the outputs), the command line wins, the
    // faults of an old file do not; --no-ini runs on the defaults.
    void simu_gps_ini_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("debut");
        QTest::addColumn<bool>("udp");
        QTest::newRow("the file") << QStringList{} << QByteArray("$GNGGA,") << true;
        QTest::newRow("the command line over it")
            << QStringList{"--talker=GP"} << QByteArray("$GPGGA,") << true;
        QTest::newRow("--no-ini") << QStringList{"--no-ini"} << QByteArray("$GPGGA,") << false;
    }
    void simu_gps_ini() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, debut);
        QFETCH(bool, udp);
        QUdpSocket ecoute;
        QVERIFY(ecoute.bind(QHostAddress::LocalHost, 0));
        Processus_headless p;
        QVERIFY(p.ecrire("RS232.cfg", "1\r\n4800\r\n"));
        const QByteArray ini = "[options]\nchecksum=nmea\ntalker=GN\nfault-nofix=on\n[outputs]\nudp=on\n"
                               "udp_destination=127.0.0.1:" +
                               QByteArray::number(ecoute.localPort()) + "\n";
        QVERIFY(p.ecrire("simu_gps.ini", ini));
        p.lancer(arguments + QStringList{"--stdout", "--ticks=1"});
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
        const QList<QByteArray> l = lignes(p.sortie);
        QCOMPARE(l.size(), 3);
        QVERIFY2(l[0].startsWith(debut), l[0].constData());
        const bool nmea = !arguments.contains("--no-ini");
        QCOMPARE(l[0].endsWith("*CS"), !nmea);
        // No fault: a fix of quality 1, status A.
        QVERIFY2(!nmea || (l[0].split(',').value(6) == "1" && l[2].split(',').value(2) == "A"),
                 l[0].constData());
        QCOMPARE(p.erreurs.contains("fault-nofix=on"), nmea);
        QTRY_COMPARE(ecoute.hasPendingDatagrams(), udp);
        QCOMPARE(p.lire("simu_gps.ini"), ini); // never written from here
    }

    // Over 1 MiB: not parsed, named in a warning; the defaults, the file untouched.
    void simu_gps_ini_trop_grand() {
        Processus_headless p;
        QVERIFY(p.ecrire("RS232.cfg", "1\r\n4800\r\n"));
        const QByteArray ini = "[options]\nchecksum=nmea\n" + QByteArray(1024 * 1024, 'x');
        QVERIFY(p.ecrire("simu_gps.ini", ini));
        p.lancer({"--stdout", "--ticks=1"});
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
        QVERIFY2(
            p.erreurs.startsWith(QString::fromUtf8("Avertissement : simu_gps.ini : plus de 1 Mio, refusé : "
                                                   "options par défaut\n")
                                     .toUtf8()),
            p.erreurs.constData());
        QVERIFY(lignes(p.sortie).value(0).endsWith("*CS"));
        QCOMPARE(p.lire("simu_gps.ini"), ini);
    }

    // An RS232.cfg that is there but cannot serve is named with what is wrong; standard output
    // and the log carry every tick all the same.
    void rs232_cfg_inutilisable_data() {
        QTest::addColumn<QString>("genre");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("64 KiB of random bytes")
            << "aleatoire" << QByteArray("Avertissement : RS232.cfg, ligne ");
        QTest::newRow("512 MiB of NUL") << "nul" << QByteArray("Avertissement : RS232.cfg : plus de 64 Kio");
        QTest::newRow("a folder") << "dossier" << QByteArray("Avertissement : RS232.cfg : c'est un dossier");
    }
    void rs232_cfg_inutilisable() {
        QFETCH(QString, genre);
        QFETCH(QByteArray, message);
        Processus_headless p;
        const QString cfg = p.chemin("RS232.cfg");
        if (genre == "aleatoire") {
            std::mt19937 alea(16);
            QByteArray octets(64 * 1024, '\0');
            for (char& c : octets)
                c = static_cast<char>(alea() & 0xFF);
            // Not ended early by the end-of-file byte: the reader meets a bad number.
            octets.replace('\x1A', '\x1B');
            QVERIFY(p.ecrire("RS232.cfg", octets));
        } else if (genre == "nul") {
            QFile f(cfg);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(qint64{512} << 20)); // sparse
        } else {
            QVERIFY(QDir().mkdir(cfg));
        }
        p.lancer({"--stdout", "--ticks=2", "--sequence=1"});
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
        QVERIFY2(p.erreurs.startsWith(message), p.erreurs.constData());
        QVERIFY2(p.erreurs.contains(QString::fromUtf8(" : paramètres par défaut utilisés\n").toUtf8()),
                 p.erreurs.constData());
        QCOMPARE(lignes(p.sortie).size(), 6);
        QCOMPARE(p.journal().size(), 6);
    }

    // A start refused (no output, a bad command line) leaves the last run's log as it was.
    void journal_garde_sur_un_refus_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::newRow("no output opens") << QStringList{"--ticks=1"} << 1;
        QTest::newRow("refused command line") << QStringList{"--ticks=0"} << 2;
    }
    void journal_garde_sur_un_refus() {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        Processus_headless p;
        QVERIFY(p.ecrire("RS232.cfg", "1\r\n4800\r\n"));
        QVERIFY(p.ecrire("mesure.txt", "en-tete\r\n$GPGGA,ancien*CS\r\n"));
        p.lancer(arguments);
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(code), p.erreurs.constData());
        QCOMPARE(p.lire("mesure.txt"), QByteArray("en-tete\r\n$GPGGA,ancien*CS\r\n"));
    }

    // --log: the log in that file, relative to the working folder or absolute; no mesure.txt.
    void journal_ailleurs_data() {
        QTest::addColumn<bool>("absolu");
        QTest::newRow("relative") << false;
        QTest::newRow("absolute") << true;
    }
    void journal_ailleurs() {
        QFETCH(bool, absolu);
        Processus_headless p;
        QVERIFY(QDir().mkpath(p.chemin("journaux")));
        const QString chemin = absolu ? p.chemin("journaux/essai.txt") : QStringLiteral("journaux/essai.txt");
        p.lancer({"--stdout", "--ticks=2", "--sequence=1", "--log=" + chemin});
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
        const QList<QByteArray> journal = lignes(p.lire("journaux/essai.txt"));
        QCOMPARE(journal.size(), 7);
        QVERIFY(journal[0].startsWith("Simulateur GPS NMEA "));
        QCOMPARE(journal.mid(1), lignes(p.sortie));
        QVERIFY(!QFile::exists(p.chemin("mesure.txt")));
    }

    // --duration=S at a period P gives floor(S/P) bursts, however long the start-up took and
    // wherever in the second it fell.
    void duree_nombre_fixe_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("rafales");
        QTest::newRow("0.35 s at 10 Hz")
            << QStringList{"--rate=10", "--sentences=GGA", "--duration=0.35"} << 3;
        QTest::newRow("0.25 s at 5 Hz, on the second") << QStringList{"--rate=5", "--duration=0.25"} << 1;
        QTest::newRow("1 s, sequence 1") << QStringList{"--sequence=1", "--duration=1"} << 1;
        QTest::newRow("0.5 s, sequence 1") << QStringList{"--sequence=1", "--duration=0.5"} << 0;
    }
    void duree_nombre_fixe() {
        QFETCH(QStringList, arguments);
        QFETCH(int, rafales);
        for (int essai = 0; essai < 5; ++essai) {
            Processus_headless p;
            p.lancer(arguments + QStringList{"--stdout"});
            QVERIFY(p.attendre_fin());
            QVERIFY2(p.fin_normale(0), p.erreurs.constData());
            QCOMPARE(ticks_du_bilan(p.erreurs), rafales);
        }
    }
};

QTEST_GUILESS_MAIN(Test_fichiers_headless)
#include "test_fichiers_headless.moc"
