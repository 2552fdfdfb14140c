// End to end with the real program started as a bench would be: with the standard options,
// strict listeners (pynmea2 with its checksum check, gpsd) accept every sentence with today's
// UTC date and time; without them the bytes keep their old form.
#include "gpsd_test.h"
#include "outil_requis.h"
#include "pty_test.h"

#include <QDateTime>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// The program's local time is UTC+05:30, so that local and UTC differ on any machine.
constexpr int ecart_local_s = 5 * 3600 + 30 * 60;

// The simulator in `dossier`, as a fresh clone's bench starts it: no RS232.cfg, COM1 a link.
void lancer(Processus& p, const Dossier_travail& dossier, const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TZ", "IST-5:30");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dossier.chemin("."));
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(PROGRAMME, args);
}

} // namespace

class Test_banc_nmea : public QObject {
    Q_OBJECT
private slots:
    void options_standard_acceptees_par_pynmea2_et_gpsd() {
        if (!Gpsd::disponible())
            SAUTER_OU_ECHOUER("gpsd or gpspipe is not installed (Debian packages gpsd and gpsd-clients)");
        Pty nous, ecoute;
        QVERIFY(nous.valide() && ecoute.valide());
        Dossier_travail dossier;
        QVERIFY(dossier.lier(1, nous.chemin()));
        Gpsd gpsd([](const QJsonObject& o) { return o.contains("time") && o.value("mode").toInt() >= 2; });
        QVERIFY(gpsd.demarrer(ecoute.chemin(), dossier.chemin(".")));

        const QDateTime debut = QDateTime::currentDateTimeUtc().addSecs(-1); // the fields drop the ms
        Processus simu;
        lancer(simu, dossier, {"--start", "--checksum=nmea", "--time=utc", "--date=today"});
        QVERIFY(simu.waitForStarted(10000));
        QByteArray flux;
        QDateTime dernier_recu;
        QTRY_VERIFY2_WITH_TIMEOUT(
            [&] {
                const QByteArray lu = nous.lire_tout();
                if (!lu.isEmpty()) {
                    flux += lu;
                    dernier_recu = QDateTime::currentDateTimeUtc();
                    ecoute.ecrire(lu);
                }
                return !gpsd.tpv().isEmpty() && lignes(flux).size() >= 6;
            }(),
            flux.constData(), 30000);

        // gpsd: a fix whose time is the UTC clock's, date included.
        const QJsonObject tpv = gpsd.tpv();
        const QDateTime tpv_recu = gpsd.tpv_recu();
        const QDateTime heure_gpsd = QDateTime::fromString(tpv.value("time").toString(), Qt::ISODateWithMs);
        QVERIFY2(heure_gpsd.isValid(), qPrintable(tpv.value("time").toString()));
        QVERIFY2(heure_gpsd >= debut && heure_gpsd <= tpv_recu,
                 qPrintable(tpv.value("time").toString() + " / " + tpv_recu.toString(Qt::ISODate)));

        // pynmea2 with its checksum check: every sentence, and the RMC time and date.
        const QList<QByteArray> phrases = lignes(flux);
        QByteArray texte;
        for (const QByteArray& l : phrases)
            texte += l + '\n';
        QVERIFY(dossier.ecrire("capture.nmea", texte));
        QProcess python;
        python.start("/usr/bin/python3",
                     {"-c",
                      "import sys, pynmea2\n"
                      "for l in open(sys.argv[1]):\n"
                      "    m = pynmea2.parse(l.strip(), check=True)\n"
                      "    if m.sentence_type == 'RMC':\n"
                      "        print(m.datestamp.isoformat() + 'T' + m.timestamp.strftime('%H:%M:%S'))\n",
                      dossier.chemin("capture.nmea")});
        QVERIFY(python.waitForFinished(30000));
        const QByteArray erreurs = python.readAllStandardError();
        if (erreurs.contains("No module named"))
            SAUTER_OU_ECHOUER("pynmea2 is not installed (Debian package python3-nmea2)");
        QVERIFY2(python.exitCode() == 0, (erreurs + "\n" + texte).constData());
        const QList<QByteArray> rmc = python.readAllStandardOutput().trimmed().split('\n');
        QVERIFY(rmc.size() >= 2);
        const QDateTime heure_rmc = QDateTime::fromString(QString::fromLatin1(rmc.last()) + 'Z', Qt::ISODate);
        QVERIFY2(heure_rmc >= debut && heure_rmc <= dernier_recu,
                 (rmc.last() + " / " + dernier_recu.toString(Qt::ISODate).toLatin1()).constData());
        for (const QByteArray& l : phrases)
            QVERIFY2(QRegularExpression("^\\$GP(GGA|VTG|RMC),[^*]*\\*[0-9A-F]{2}$").match(l).hasMatch(),
                     l.constData());
    }

    void sans_option_les_octets_d_avant() {
        Pty nous;
        QVERIFY(nous.valide());
        Dossier_travail dossier;
        QVERIFY(dossier.lier(1, nous.chemin()));
        const QTime debut = QDateTime::currentDateTimeUtc().time().addSecs(ecart_local_s - 1);
        Processus simu;
        lancer(simu, dossier, {"--start"});
        QVERIFY(simu.waitForStarted(10000));
        QByteArray flux;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                flux += nous.lire_tout();
                return lignes(flux).size() >= 3;
            }(),
            20000);
        const QTime local = QDateTime::currentDateTimeUtc().time().addSecs(ecart_local_s);
        const QList<QByteArray> l = lignes(flux);
        const QRegularExpression gga(
            "^\\$GPGGA,(\\d{6})\\.00,4528\\.2066,N,00205\\.7045,E,1,04,5\\.2,0\\.0,M,12\\.3,M,,\\*CS$");
        const QRegularExpressionMatch m = gga.match(QString::fromLatin1(l[0]));
        QVERIFY2(m.hasMatch(), l[0].constData());
        QCOMPARE(l[1], "$GPVTG,0.0,T,0.0,M,0.00,N,0.0,K,A*CS");
        QCOMPARE(l[2], "$GPRMC," + m.captured(1).toLatin1() +
                           ".00,A,4528.2066,N,00205.7045,E,0.00,0.0,150904,-1.6,E,A*CS");
        // Local time, as before.
        const QTime heure = QTime::fromString(m.captured(1), "HHmmss");
        // Between the start and the reading, counted forward from the start across midnight.
        const auto depuis_debut = [&](const QTime& t) { return (debut.secsTo(t) + 86400) % 86400; };
        QVERIFY2(depuis_debut(heure) <= depuis_debut(local), qPrintable(m.captured(1)));
    }
};

QTEST_GUILESS_MAIN(Test_banc_nmea)
#include "test_banc_nmea.moc"
