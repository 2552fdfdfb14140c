// Scenario files: [scenario] keys read as the command line reads its options, the timeline's
// times and changes, every refusal naming the file and its line, and the saved text.
#include "almanach_yuma_court.h"
#include "langue_texte.h"
#include "ligne_test.h"
#include "scenario.h"
#include "table_options.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class Test_scenario : public QObject {
    Q_OBJECT
    QTemporaryDir dossier_;

    QString ecrire(const QString& nom, const QByteArray& texte) {
        const QString chemin = dossier_.filePath(nom);
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(texte) != texte.size())
            return {};
        return chemin;
    }
    static QByteArray lire(const QString& chemin) {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase() { choisir_langue_des_textes(Langue::anglais); }

    void temps_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<qint64>("ms"); // -1: refused
        QTest::newRow("secondes") << "12" << qint64(12000);
        QTest::newRow("décimales") << "12.5" << qint64(12500);
        QTest::newRow("millièmes") << "0.001" << qint64(1);
        QTest::newRow("mm:ss") << "2:30" << qint64(150000);
        QTest::newRow("hh:mm:ss.d") << "1:02:03.25" << qint64(3723250);
        QTest::newRow("négatif") << "-5" << qint64(-1);
        QTest::newRow("secondes 60") << "1:60" << qint64(-1);
        QTest::newRow("minutes 60") << "1:60:00" << qint64(-1);
        QTest::newRow("un chiffre après :") << "1:5" << qint64(-1);
        QTest::newRow("quatre décimales") << "1.2345" << qint64(-1);
        QTest::newRow("mot") << "soon" << qint64(-1);
        QTest::newRow("vide") << "" << qint64(-1);
    }
    void temps() {
        QFETCH(QString, texte);
        QFETCH(qint64, ms);
        const std::optional<int64_t> lu = lire_temps_scenario(texte);
        QCOMPARE(lu.value_or(-1), ms);
    }

    // The file's keys as options, those of the command line over them; the timeline in time
    // order, the file's order kept at one time.
    void lecture_et_priorite() {
        const QString chemin = ecrire("bon.ini", "; a comment\n[scenario]\nspeed=20\nchecksum=nmea\n"
                                                 "align-second=true\nsentences=GGA,RMC\n\n[timeline]\n"
                                                 "2:00=fault-nofix\n30=speed=25 talker=GN\n"
                                                 "30=fault-checksum=off\n150=fault-nofix=off stop\n");
        const Resultat_ligne r = analyser({"--scenario=" + chemin, "--speed=30"});
        QCOMPARE(r.issue, Resultat_ligne::Issue::lancer);
        const Reglages& g = r.reglages;
        QCOMPARE(g.champs.vitesse, 30);
        QVERIFY(g.options.somme == Somme_controle::NMEA && g.options.aligne_seconde);
        QCOMPARE(g.champs.vtg, false);
        QCOMPARE(g.chronologie.size(), size_t(4));
        QCOMPARE(g.chronologie[0].ms, 30000);
        QCOMPARE(g.chronologie[0].changements.size(), size_t(2));
        QCOMPARE(g.chronologie[0].changements[1].option->nom, QString("talker"));
        QCOMPARE(g.chronologie[1].changements[0].valeur, QString("0"));
        QCOMPARE(g.chronologie[2].ms, 120000);
        QCOMPARE(g.chronologie[2].changements[0].valeur, QString("on"));
        QVERIFY(!g.chronologie[2].arret && g.chronologie[3].arret);
        QCOMPARE(g.chronologie[3].changements[0].valeur, QString("off"));
    }

    void refus_data() {
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<int>("ligne");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("clé inconnue")
            << QByteArray("[scenario]\nspeed=2\nwarp=9\n") << 3 << "unknown key \"warp\"";
        QTest::newRow("valeur refusée")
            << QByteArray("[scenario]\nspeed=1000\n") << 2 << analyser({"--speed=1000"}).texte;
        QTest::newRow("drapeau") << QByteArray("[scenario]\nalign-second=yes\n") << 2
                                 << "option --align-second: \"yes\" refused, expected true or false";
        QTest::newRow("changement refusé")
            << QByteArray("[scenario]\n[timeline]\n10=rate=3\n") << 3 << analyser({"--rate=3"}).texte;
        QTest::newRow("fixe pendant la course") << QByteArray("[timeline]\n10=lat=45:00:00.00N\n") << 2
                                                << "option --lat: cannot change during a run";
        QTest::newRow("clé inconnue du temps")
            << QByteArray("[timeline]\n10=warp\n") << 2 << "unknown key \"warp\"";
        QTest::newRow("valeur manquante")
            << QByteArray("[timeline]\n10=speed\n") << 2 << "option --speed: missing value";
        QTest::newRow("temps négatif") << QByteArray("[timeline]\n-1=stop\n") << 2 << "time \"-1\" refused";
        QTest::newRow("temps mal formé")
            << QByteArray("\n[timeline]\n1:75=stop\n") << 3 << "time \"1:75\" refused";
        QTest::newRow("section inconnue")
            << QByteArray("[scenario]\n[route]\n") << 2 << "unknown section \"route\"";
        QTest::newRow("pas un texte INI") << QByteArray("[scenario]\nspeed 20\n") << 2 << "not INI text";
        QTest::newRow("binaire") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << 1 << "not INI text";
        QTest::newRow("clé hors section") << QByteArray("speed=20\n") << 1 << "not INI text";
        QTest::newRow("gabarit refusé")
            << QByteArray("[custom]\n1=GPXYZ,{time}\n2=GPXYZ,{nope}\n") << 3 << "[custom] 2: ";
        QTest::newRow("clé de gabarit")
            << QByteArray("[custom]\nfirst=GPXYZ\n") << 2 << "[custom] key \"first\" refused";
        QTest::newRow("gabarit pendant la course") << QByteArray("[timeline]\n10=custom=GPXYZ\n") << 2
                                                   << "option --custom: cannot change during a run";
        QTest::newRow("de la sauvegarde")
            << QByteArray("[scenario]\nsave-scenario=x.ini\n") << 2 << "unknown key \"save-scenario\"";
    }
    // One line, naming the file, the line, and what the command line would say.
    void refus() {
        QFETCH(QByteArray, texte);
        QFETCH(int, ligne);
        QFETCH(QString, attendu);
        const QString chemin = ecrire("mauvais.ini", texte);
        const Resultat_ligne r = analyser({"--scenario=" + chemin});
        QCOMPARE(r.issue, Resultat_ligne::Issue::refus);
        QVERIFY2(r.texte.startsWith(QStringLiteral("%1:%2: ").arg(chemin).arg(ligne)), qPrintable(r.texte));
        QVERIFY2(r.texte.contains(attendu), qPrintable(r.texte));
        QVERIFY(!r.texte.contains('\n'));
    }

    // What needs --headless, in the file, is refused as on the command line; a missing file too.
    void refus_d_ensemble() {
        const Resultat_ligne r = analyser({"--scenario=" + ecrire("ticks.ini", "[scenario]\nticks=5\n")});
        QCOMPARE(r.issue, Resultat_ligne::Issue::refus);
        QVERIFY2(r.texte.contains("option --ticks: only with --headless"), qPrintable(r.texte));
        QCOMPARE(analyser({"--headless", "--scenario=" + dossier_.filePath("ticks.ini")}).issue,
                 Resultat_ligne::Issue::lancer);
        verifier_refus({"--scenario=" + dossier_.filePath("absent.ini")}, "absent.ini");
    }

    // Every row naming a file reads a relative path from the scenario's folder, not the working
    // one (`-`, standard input, excepted); saved, it is written as read.
    void chemins_relatifs() {
        QVERIFY(QDir(dossier_.path()).mkpath("sc"));
        QVERIFY(!ecrire("sc/route.csv", "48.0,-4.5\n48.1,-4.5\n").isEmpty());
        QVERIFY(!ecrire("sc/yuma.txt", almanach_yuma_court).isEmpty());
        const QString sc =
            ecrire("sc/chemins.ini", "[scenario]\nroute=route.csv\nrecord-gpx=trace.gpx\n"
                                     "replay=journal.nmea\nalmanac=yuma.txt\nmap-png=carte.png\n"
                                     "sky-png=ciel.png\n");
        const Resultat_ligne r = analyser({"--headless", "--scenario=" + sc});
        QCOMPARE(r.issue, Resultat_ligne::Issue::lancer);
        const QDir d(dossier_.filePath("sc"));
        const Reglages& g = r.reglages;
        QCOMPARE(QString::fromStdString(g.options.itineraire.fichier), d.filePath("route.csv"));
        QCOMPARE(g.enregistrement_gpx, d.filePath("trace.gpx"));
        QCOMPARE(g.rejeu, d.filePath("journal.nmea"));
        QCOMPARE(QString::fromStdString(g.options.ciel.almanach), d.filePath("yuma.txt"));
        QCOMPARE(g.sans_fenetre.image_carte, d.filePath("carte.png"));
        QCOMPARE(g.sans_fenetre.image_ciel, d.filePath("ciel.png"));
        const QString texte = texte_scenario(g, g.chronologie);
        for (const char* cle : {"route", "record-gpx", "replay", "almanac", "map-png", "sky-png"})
            QVERIFY2(texte.contains(QStringLiteral("\n%1=%2/").arg(cle, d.path())), qPrintable(texte));
        QVERIFY(!ecrire("sc/enregistre.ini", texte.toUtf8()).isEmpty());
        const Resultat_ligne relu = analyser({"--headless", "--scenario=" + d.filePath("enregistre.ini")});
        QCOMPARE(texte_scenario(relu.reglages, relu.reglages.chronologie), texte);

        const Resultat_ligne entree =
            analyser({"--headless", "--scenario=" + ecrire("sc/entree.ini", "[scenario]\nreplay=-\n")});
        QCOMPARE(entree.reglages.rejeu, QString("-"));
    }

    // The [custom] templates in their keys' order, after the built-in sentences' options; written
    // back as a [custom] section, quoted where a space ends one; the same bytes saved again.
    void gabarits() {
        const QString a = ecrire("g.ini", "[scenario]\nsentences=GGA\n[custom]\n2=PSIM,{count}\n"
                                          "1=\"GPXYZ,{time},{lat} \"\n[timeline]\n3=stop\n");
        const Resultat_ligne r = analyser({"--scenario=" + a});
        QCOMPARE(r.issue, Resultat_ligne::Issue::lancer);
        QCOMPARE(r.reglages.options.gabarits.size(), size_t(2));
        QCOMPARE(r.reglages.options.gabarits[0].source, std::string("GPXYZ,{time},{lat} "));
        QProcess p;
        p.setWorkingDirectory(dossier_.path());
        p.start(PROGRAMME, {"--no-ini", "--scenario=" + a, "--save-scenario=g2.ini"});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        const QByteArray b = lire(dossier_.filePath("g2.ini"));
        QCOMPARE(b,
                 QByteArray("[scenario]\nno-ini=true\nsentences=GGA\n\n[custom]\n1=\"GPXYZ,{time},{lat} \"\n"
                            "2=PSIM,{count}\n\n[timeline]\n3=stop\n"));
        p.start(PROGRAMME, {"--scenario=g2.ini", "--save-scenario=g3.ini"});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(lire(dossier_.filePath("g3.ini")), b);
    }

    // Only what differs from the defaults, in the table's order; saving what was read gives the
    // same bytes, through the program itself.
    void aller_retour() {
        const QString a = ecrire("a.ini", "[scenario]\nsentences=RMC,GGA,ZDA\nlat=5:04:03.02S\nrate=off\n"
                                          "heading=7\nfault-drop=4\ntcp=true\nchecksum=cs\nduration=2.50\n"
                                          "headless=true\n[timeline]\n0:10=speed=3\n5=stop\n");
        QProcess p;
        p.setWorkingDirectory(dossier_.path());
        p.start(PROGRAMME, {"--no-ini", "--scenario=" + a, "--speed=12", "--save-scenario=b.ini"});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        const QByteArray b = lire(dossier_.filePath("b.ini"));
        QCOMPARE(b, QByteArray("[scenario]\ntcp=true\nfault-drop=4\nno-ini=true\nlat=5:04:03.02S\n"
                               "speed=12\nheading=7.0\nsentences=GGA,RMC,ZDA\nheadless=true\nduration=2.5\n\n"
                               "[timeline]\n5=stop\n0:10=speed=3\n"));
        p.start(PROGRAMME, {"--scenario=b.ini", "--save-scenario=c.ini"});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(lire(dossier_.filePath("c.ini")), b);
        // Nothing sent, no log written.
        QVERIFY(!QFile::exists(dossier_.filePath("mesure.txt")));

        // simu_gps.ini under the command line.
        QVERIFY(!ecrire("simu_gps.ini", "[options]\ntime=utc\nchecksum=nmea\n").isEmpty());
        p.start(PROGRAMME, {"--checksum=cs", "--save-scenario=d.ini"});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(lire(dossier_.filePath("d.ini")), QByteArray("[scenario]\ntime=utc\n"));
    }

    // The receiver status written back exactly, a default left out, the timeline as it was.
    void aller_retour_etat_du_recepteur() {
        const QByteArray texte("[scenario]\nno-ini=true\nsatellites=0\nhdop=0.9\nfix=invalid\nmode=E\n\n"
                               "[timeline]\n3=fix=valid mode=N satellites=9 hdop=9.9\n5=stop\n");
        const QString a =
            ecrire("etat.ini", "[scenario]\nmode=E\nfix=invalid\nhdop=0.9\nsatellites=4\n"
                               "[timeline]\n3=fix=valid mode=N satellites=9 hdop=9.9\n5=stop\n");
        QProcess p;
        p.setWorkingDirectory(dossier_.path());
        p.start(PROGRAMME, {"--no-ini", "--scenario=" + a, "--satellites=0", "--save-scenario=etat_b.ini"});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(lire(dossier_.filePath("etat_b.ini")), texte);
        p.start(PROGRAMME, {"--scenario=etat_b.ini", "--save-scenario=etat_c.ini"});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(lire(dossier_.filePath("etat_c.ini")), texte);
    }
};

QTEST_GUILESS_MAIN(Test_scenario)
#include "test_scenario.moc"
