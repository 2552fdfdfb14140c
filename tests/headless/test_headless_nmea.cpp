// Standard NMEA from the headless program through a real pipe into pynmea2, which checks every
// checksum: today's UTC date and time, and the position given on the command line.
#include "outil_requis.h"
#include "processus_headless.h"

#include <QDateTime>
#include <QtTest>

#include <cmath>

class Test_headless_nmea : public QObject {
    Q_OBJECT

private slots:
    void pynmea2_lit_la_sortie_standard() {
        Processus_headless p;
        QProcess python;
        p.processus.setStandardOutputProcess(&python);
        python.start("/usr/bin/python3",
                     {"-c",
                      "import sys, pynmea2\n"
                      "for l in sys.stdin.buffer:\n"
                      "    m = pynmea2.parse(l.decode('ascii').strip(), check=True)\n"
                      "    if m.sentence_type == 'RMC':\n"
                      "        print(m.datestamp.isoformat() + 'T' + m.timestamp.strftime('%H:%M:%S'),\n"
                      "              '%.6f' % m.latitude, '%.6f' % m.longitude)\n"
                      "    else:\n"
                      "        print(m.sentence_type)\n"});
        QVERIFY(python.waitForStarted(5000));
        const QDateTime debut = QDateTime::currentDateTimeUtc().addSecs(-1); // the field drops the ms
        p.lancer({"--stdout", "--ticks=2", "--sequence=1", "--checksum=nmea", "--time=utc", "--date=today",
                  "--lat=33:51:24.48S", "--lon=151:12:36.00E"});
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
        QVERIFY(python.waitForFinished(30000));
        const QDateTime fin = QDateTime::currentDateTimeUtc();
        const QByteArray erreurs = python.readAllStandardError();
        if (erreurs.contains("No module named"))
            SAUTER_OU_ECHOUER("pynmea2 is not installed (Debian package python3-nmea2)");
        QVERIFY2(python.exitCode() == 0, erreurs.constData());

        const QList<QByteArray> lignes = python.readAllStandardOutput().trimmed().split('\n');
        QCOMPARE(lignes.size(), 6);
        for (int i = 0; i < 6; i += 3) {
            QCOMPARE(lignes[i], "GGA");
            QCOMPARE(lignes[i + 1], "VTG");
            const QList<QByteArray> rmc = lignes[i + 2].split(' ');
            const QDateTime quand = QDateTime::fromString(QString::fromLatin1(rmc[0]) + 'Z', Qt::ISODate);
            QVERIFY2(quand.isValid() && quand >= debut && quand <= fin, lignes[i + 2].constData());
            // No speed given: the position stays the initial one.
            QVERIFY2(std::abs(rmc[1].toDouble() + 33.856800) < 2e-6, rmc[1].constData());
            QVERIFY2(std::abs(rmc[2].toDouble() - 151.210000) < 2e-6, rmc[2].constData());
        }
    }

    // Every sentence, the GN talker and ten fixes a second: each one parsed with its checksum,
    // in the burst's order, the time fields a tenth of a second apart.
    void pynmea2_lit_le_recepteur_complet() {
        Processus_headless p;
        QProcess python;
        p.processus.setStandardOutputProcess(&python);
        python.start(
            "/usr/bin/python3",
            {"-c", "import sys, pynmea2\n"
                   "for l in sys.stdin.buffer:\n"
                   "    m = pynmea2.parse(l.decode('ascii').strip(), check=True)\n"
                   "    t = getattr(m, 'timestamp', None)\n"
                   "    print(m.talker + m.sentence_type,\n"
                   "          t.hour * 3600000 + t.minute * 60000 + t.second * 1000 + t.microsecond // 1000\n"
                   "          if m.sentence_type == 'RMC' else '')\n"});
        QVERIFY(python.waitForStarted(5000));
        p.lancer({"--stdout", "--ticks=3", "--rate=10", "--sentences=GGA,GSA,GSV,VTG,RMC,GLL,ZDA",
                  "--talker=GN", "--checksum=nmea", "--time=utc", "--date=today"});
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
        QVERIFY(python.waitForFinished(30000));
        const QByteArray erreurs = python.readAllStandardError();
        if (erreurs.contains("No module named"))
            SAUTER_OU_ECHOUER("pynmea2 is not installed (Debian package python3-nmea2)");
        QVERIFY2(python.exitCode() == 0, erreurs.constData());

        QByteArrayList types;
        QList<qint64> heures_rmc;
        for (const QByteArray& ligne : python.readAllStandardOutput().trimmed().split('\n')) {
            const QByteArrayList mots = ligne.trimmed().split(' ');
            // GSV as many times as the sky needs: once in the burst's pattern.
            if (!(mots[0] == "GPGSV" && !types.isEmpty() && types.last() == "GPGSV"))
                types << mots[0];
            if (mots[0] == "GNRMC")
                heures_rmc << mots.value(1).toLongLong();
        }
        // GSV keeps the constellation of its satellites.
        const QByteArrayList rafale{"GNGGA", "GNGSA", "GPGSV", "GNVTG", "GNRMC", "GNGLL", "GNZDA"};
        QCOMPARE(types, rafale + rafale + rafale);
        QCOMPARE(heures_rmc.size(), 3);
        for (int i = 1; i < 3; ++i)
            QCOMPARE((heures_rmc[i] - heures_rmc[i - 1] + 86'400'000) % 86'400'000, qint64{100});
    }
};

QTEST_GUILESS_MAIN(Test_headless_nmea)
#include "test_headless_nmea.moc"
