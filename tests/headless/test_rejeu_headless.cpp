// A recorded log replayed by the program run as a process: byte for byte to the serial line,
// TCP, standard output and the log; to gpsd over TCP at ten times its pace; restamped and read
// by pynmea2; our own log given back; bad input refused before any sentence.
#include "gpsd_test.h"
#include "outil_requis.h"
#include "processus_headless.h"
#include "somme_test.h"

#include <QDateTime>
#include <QFile>
#include <QTcpSocket>

#include <sys/stat.h>

namespace {

const QString melange = QStringLiteral(FIXTURES_REJEU "/melange.nmea");

QByteArray lire_fichier(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The log's sentences each with CR LF, as the file holds them: the reader's rule written again.
QByteArray trames_attendues(const QByteArray& log) {
    QByteArray t;
    for (QByteArray l : log.split('\n')) {
        if (l.endsWith('\r'))
            l.chop(1);
        bool imprimable = !l.isEmpty() && (l[0] == '$' || l[0] == '!');
        for (char c : l)
            imprimable = imprimable && c >= 0x20 && c < 0x7f;
        if (imprimable)
            t += l + "\r\n";
    }
    return t;
}

// One RMC and one GGA a second for `secondes` seconds from 12:00:00 on 2026-12-31.
QByteArray journal_regulier(int secondes) {
    QByteArray j;
    for (int i = 0; i <= secondes; ++i) {
        const QByteArray h = "1200" + QByteArray::number(i / 60).rightJustified(2, '0') +
                             QByteArray::number(i % 60).rightJustified(2, '0') + ".00";
        // The time field keeps minutes and seconds apart: 12:mm:ss.
        const QByteArray heure = "12" + h.mid(4);
        j += avec_somme("$GPRMC," + heure + ",A,4528.2066,N,00205.7045,E,5.0,90.0,311226,,,A") + "\r\n";
        j += avec_somme("$GPGGA," + heure + ",4528.2066,N,00205.7045,E,1,08,0.9,10.0,M,47.9,M,,") + "\r\n";
    }
    return j;
}

} // namespace

class Test_rejeu_headless : public QObject {
    Q_OBJECT
private slots:
    void octets_tels_quels_partout();
    void entree_standard();
    void gpsd_a_dix_fois_le_rythme();
    void restampe_lu_par_pynmea2();
    void notre_journal_rendu();
    void entree_refusee_data();
    void entree_refusee();
    void octets_quelconques();
};

// A file, looped: the serial line, standard output and the log get it from its first byte; a
// TCP client that comes during the run gets whole epochs from where it came, in the log's order.
void Test_rejeu_headless::octets_tels_quels_partout() {
    Pty pty;
    Processus_headless p;
    QVERIFY(p.brancher(pty));
    QVERIFY(QFile::copy(melange, p.chemin("melange.nmea")));
    const quint16 port = port_libre();
    p.lancer({"--no-ini", "--replay=melange.nmea", QStringLiteral("--tcp=127.0.0.1:%1").arg(port), "--stdout",
              "--speedup=10", "--replay-loop"});
    const QByteArray attendu = trames_attendues(lire_fichier(melange));
    QTcpSocket client;
    QVERIFY(connecter_quand_il_ecoute(client, port));
    QByteArray tcp;
    QVERIFY(attendre([&] {
        client.waitForReadyRead(50);
        tcp += client.readAll();
        return tcp.size() >= 2 * attendu.size();
    }));
    const QByteArray fil = pty.lire(2 * attendu.size(), 2000);
    p.processus.terminate();
    QVERIFY(p.attendre_fin());
    QVERIFY2(p.fin_normale(0), p.erreurs.constData());
    QCOMPARE(fil.left(2 * attendu.size()), attendu + attendu);
    QCOMPARE(p.sortie.left(2 * attendu.size()), attendu + attendu);
    const QByteArray journal = p.lire(QStringLiteral("mesure.txt"));
    QCOMPARE(journal.mid(journal.indexOf('\n') + 1).left(2 * attendu.size()), attendu + attendu);
    QVERIFY2((attendu + attendu + attendu).contains(tcp.left(2 * attendu.size())), tcp.constData());
    QVERIFY(tcp.startsWith('$') || tcp.startsWith('!'));
}

// Standard input: read line by line as it comes, to its end.
void Test_rejeu_headless::entree_standard() {
    Processus_headless p;
    p.lancer({"--no-ini", "--replay=-", "--stdout", "--speedup=1000"});
    const QByteArray log = lire_fichier(melange);
    p.processus.write(log);
    p.processus.closeWriteChannel();
    QVERIFY(p.attendre_fin());
    QVERIFY2(p.fin_normale(0), p.erreurs.constData());
    QCOMPARE(p.sortie, trames_attendues(log));
    QVERIFY2(p.erreurs.contains("Rejeu : - : 25 trame(s) lue(s), 4 ligne(s) ignorée(s)\n"),
             p.erreurs.constData());
}

// The command of the README: a file to gpsd over TCP at ten times its pace.
void Test_rejeu_headless::gpsd_a_dix_fois_le_rythme() {
    if (!Gpsd::disponible())
        SAUTER_OU_ECHOUER("gpsd and gpspipe are needed");
    Processus_headless p;
    QVERIFY(p.ecrire("regulier.nmea", journal_regulier(60)));
    const quint16 port = port_libre();
    p.lancer({"--no-ini", "--replay=regulier.nmea", QStringLiteral("--tcp=127.0.0.1:%1").arg(port),
              "--speedup=10", "--replay-loop"});
    QTcpSocket client;
    QVERIFY(connecter_quand_il_ecoute(client, port));
    client.abort();
    // The server listens: gpsd finds it at once.
    Gpsd gpsd([](const QJsonObject& o) { return o.contains("time") && o.contains("lat"); });
    QVERIFY(gpsd.demarrer(QStringLiteral("tcp://127.0.0.1:%1").arg(port), p.racine()));
    // The pace as a listener of ours sees it: each RMC's time of the log and when it came.
    client.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(client.waitForConnected(5000));
    QList<std::pair<QTime, qint64>> vus;
    QElapsedTimer chrono;
    chrono.start();
    QByteArray recu;
    const bool assez = attendre(
        [&] {
            client.waitForReadyRead(5);
            recu += client.readAll();
            for (qsizetype fin; (fin = recu.indexOf('\n')) >= 0; recu.remove(0, fin + 1))
                if (recu.startsWith("$GPRMC,"))
                    vus.push_back(
                        {QTime::fromString(QString::fromLatin1(recu.mid(7, 6)), "hhmmss"), chrono.elapsed()});
            return vus.size() >= 30 && !gpsd.tpv().isEmpty();
        },
        30000);
    QVERIFY2(
        assez,
        qPrintable(QStringLiteral("%1 RMC, %2 gpsd reports").arg(vus.size()).arg(gpsd.rapports().size())));
    const QDateTime fix = QDateTime::fromString(gpsd.tpv().value("time").toString(), Qt::ISODateWithMs);
    QCOMPARE(fix.date(), QDate(2026, 12, 31));
    QCOMPARE(fix.time().hour(), 12);
    QVERIFY(qAbs(gpsd.tpv().value("lat").toDouble() - (45 + 28.2066 / 60)) < 1e-6);
    // Ten times the log's pace, never faster: a log second in 100 ms at least, less a margin for
    // the socket.
    qint64 log_total = 0, vrai_total = 0;
    for (qsizetype i = 1; i < vus.size(); ++i) {
        const qint64 log_ms = vus[i - 1].first.msecsTo(vus[i].first);
        if (log_ms <= 0)
            continue; // the loop back to the start
        log_total += log_ms;
        vrai_total += vus[i].second - vus[i - 1].second;
    }
    QVERIFY(log_total >= 20'000);
    QVERIFY2(vrai_total >= log_total / 10 - 20,
             qPrintable(QStringLiteral("%1 ms of the log in %2 ms").arg(log_total).arg(vrai_total)));
}

// The sentences with a right checksum carry now (UTC) and today, every other field as it was;
// pynmea2 checks their checksums; the bad one goes out as it was.
void Test_rejeu_headless::restampe_lu_par_pynmea2() {
    if (!QFile::exists("/usr/bin/python3"))
        SAUTER_OU_ECHOUER("/usr/bin/python3 is needed");
    Processus_headless p;
    QVERIFY(QFile::copy(melange, p.chemin("melange.nmea")));
    p.lancer({"--no-ini", "--replay=melange.nmea", "--replay-restamp", "--stdout", "--speedup=1000"});
    QVERIFY(p.attendre_fin());
    QVERIFY2(p.fin_normale(0), p.erreurs.constData());
    QVERIFY(p.ecrire("rejoue.nmea", p.sortie));
    QProcess python;
    python.start(
        "/usr/bin/python3",
        {"-c",
         "import sys, datetime, pynmea2\n"
         "now = datetime.datetime.now(datetime.timezone.utc)\n"
         "avant = [l.strip() for l in open(sys.argv[1], encoding='latin-1') if l.strip()]\n"
         "avant = [l for l in avant if l[0] in '$!' and all(32 <= ord(c) < 127 for c in l)]\n"
         "apres = [l.strip() for l in open(sys.argv[2], encoding='ascii')]\n"
         "assert len(avant) == len(apres), (len(avant), len(apres))\n"
         "TEMPS = {'RMC': [1, 9], 'GGA': [1], 'GLL': [5], 'ZDA': [1, 2, 3, 4], 'GST': [1], 'GBS': [1]}\n"
         "n = 0\n"
         "for a, b in zip(avant, apres):\n"
         "    try:\n"
         "        pynmea2.parse(a, check=True)\n"
         "    except pynmea2.ChecksumError:\n"
         "        assert a == b, (a, b); continue\n"
         "    except pynmea2.ParseError:\n"
         "        assert a == b, (a, b); continue\n"
         "    pynmea2.parse(b, check=True)\n"
         "    fa, fb = a.split('*')[0].split(','), b.split('*')[0].split(',')\n"
         "    t = a[1:].startswith('P') or a[0] == '!' or a[3:6] not in TEMPS\n"
         "    change = [] if t else TEMPS[a[3:6]]\n"
         "    for i, (x, y) in enumerate(zip(fa, fb)):\n"
         "        assert (x == y) or i in change, (i, a, b)\n"
         "    if change:\n"
         "        n += 1\n"
         "        h = fb[change[0]]\n"
         "        assert len(h) == len(fa[change[0]]), (a, b)\n"
         "        d = datetime.datetime.combine(now.date(), datetime.time(int(h[0:2]), int(h[2:4]), "
         "int(h[4:6])), datetime.timezone.utc)\n"
         "        assert abs((d - now).total_seconds()) < 120 or abs((d - now).total_seconds()) > 86280, (b, "
         "now)\n"
         "        if a[3:6] == 'RMC': assert fb[9] == now.strftime('%d%m%y'), b\n"
         "        if a[3:6] == 'ZDA': assert fb[2:5] == [now.strftime('%d'), now.strftime('%m'), "
         "now.strftime('%Y')], b\n"
         "print(n)\n",
         melange, p.chemin("rejoue.nmea")});
    QVERIFY(python.waitForFinished(30000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    QCOMPARE(python.readAllStandardOutput().trimmed(), QByteArray("13"));
}

// Our own log, fault marks included, gives back what went out on the wire.
void Test_rejeu_headless::notre_journal_rendu() {
    Processus_headless simulation;
    simulation.lancer({"--no-ini", "--ticks=3", "--sequence=1", "--checksum=nmea",
                       "--sentences=GGA,GSA,GSV,VTG,RMC,GLL,ZDA", "--fault-checksum=3", "--fault-drop=5",
                       "--fault-cut=7", "--stdout"});
    QVERIFY(simulation.attendre_fin());
    QVERIFY2(simulation.fin_normale(0), simulation.erreurs.constData());
    QVERIFY(simulation.lire("mesure.txt")
                .contains("[d\xE9"
                          "faut : trame supprim\xE9"
                          "e]"));
    Processus_headless rejeu;
    QVERIFY(rejeu.ecrire("sim.txt", simulation.lire("mesure.txt")));
    rejeu.lancer({"--no-ini", "--replay=sim.txt", "--stdout", "--speedup=1000"});
    QVERIFY(rejeu.attendre_fin());
    QVERIFY2(rejeu.fin_normale(0), rejeu.erreurs.constData());
    QCOMPARE(rejeu.sortie, simulation.sortie);
}

void Test_rejeu_headless::entree_refusee_data() {
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QByteArray>("texte");
    QTest::newRow("absent") << "absent" << QByteArray("Rejeu : absent : fichier introuvable");
    QTest::newRow("dossier") << "dossier" << QByteArray("Rejeu : dossier : c'est un dossier");
    QTest::newRow("fifo") << "fifo" << QByteArray("Rejeu : fifo : ce n'est pas un fichier ordinaire");
    QTest::newRow("trop gros") << "gros" << QByteArray("Rejeu : gros : plus de 1 Gio, refusé");
    // Read while written, the run's own log would never end.
    QTest::newRow("journal de la séance")
        << "mesure.txt" << QByteArray("Rejeu : mesure.txt : c'est le journal que cette séance écrit");
}

// One line on stderr, code 2, nothing sent and the last run's log left as it was.
void Test_rejeu_headless::entree_refusee() {
    QFETCH(QString, cas);
    QFETCH(QByteArray, texte);
    Processus_headless p;
    QVERIFY(p.ecrire("mesure.txt", "avant\r\n"));
    QVERIFY(QDir(p.racine()).mkdir("dossier"));
    QCOMPARE(::mkfifo(QFile::encodeName(p.chemin("fifo")).constData(), 0600), 0);
    {
        QFile gros(p.chemin("gros"));
        QVERIFY(gros.open(QIODevice::WriteOnly));
        QVERIFY(gros.resize((qint64{1} << 30) + 1));
    }
    p.lancer({"--no-ini", "--replay=" + cas, "--stdout"});
    QVERIFY(p.attendre_fin());
    QVERIFY2(p.fin_normale(2), p.erreurs.constData());
    QCOMPARE(p.erreurs.count('\n'), 1);
    QVERIFY2(p.erreurs.startsWith("Erreur : " + texte), p.erreurs.constData());
    QVERIFY(p.sortie.isEmpty());
    QCOMPARE(p.lire("mesure.txt"), QByteArray("avant\r\n"));
}

void Test_rejeu_headless::octets_quelconques() {
    Processus_headless p;
    QByteArray bruit;
    quint32 x = 20;
    for (int i = 0; i < 100'000; ++i) {
        x = x * 1664525u + 1013904223u;
        const char c = static_cast<char>(x >> 24);
        bruit += c == '$' || c == '!' ? 'x' : c;
    }
    QVERIFY(p.ecrire("bruit.bin", bruit));
    p.lancer({"--no-ini", "--replay=bruit.bin", "--stdout"});
    QVERIFY(p.attendre_fin());
    QVERIFY2(p.fin_normale(1), p.erreurs.constData());
    QVERIFY2(p.erreurs.contains("Rejeu : bruit.bin : aucune trame trouvée, "), p.erreurs.constData());
    QVERIFY(p.sortie.isEmpty());
}

QTEST_GUILESS_MAIN(Test_rejeu_headless)
#include "test_rejeu_headless.moc"
