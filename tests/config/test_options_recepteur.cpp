// The receiver options on the command line and in simu_gps.ini: talker, rate, alignment, faults
// and the sentences beyond the three.
#include "fichier_ini.h"
#include "ligne_test.h"
#include "table_options.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class Test_options_recepteur : public QObject {
    Q_OBJECT

    QTemporaryDir dossier_;
    QString chemin() const { return dossier_.filePath("simu_gps.ini"); }

private slots:
    void init() { QFile::remove(chemin()); }

    void tout_accepte() {
        const Resultat_ligne r = analyser(
            {"--sentences=GGA,GSA,GSV,VTG,RMC,GLL,ZDA", "--talker=GN", "--rate=10", "--align-second",
             "--fault-nofix", "--fault-checksum=3", "--fault-cut=4", "--fault-drop=5", "--fault-delay=250"});
        QCOMPARE(r.issue, Resultat_ligne::Issue::lancer);
        const Options_sortie& o = r.reglages.options;
        QVERIFY(o.trames.GSA && o.trames.GSV && o.trames.GLL && o.trames.ZDA);
        QVERIFY(*r.reglages.champs.gga && *r.reglages.champs.vtg && *r.reglages.champs.rmc);
        QVERIFY(o.talker == Talker::GN);
        QCOMPARE(o.cadence, 10);
        QVERIFY(o.aligne_seconde);
        QVERIFY(o.defauts.fix_perdu);
        QCOMPARE(o.defauts.somme_fausse, 3);
        QCOMPARE(o.defauts.coupee, 4);
        QCOMPARE(o.defauts.supprimee, 5);
        QCOMPARE(o.defauts.retard_ms, 250);
        QVERIFY(r.reglages.trames_imposees);
        QCOMPARE(r.reglages.imposees,
                 (QSet<QString>{"talker", "rate", "align-second", "fault-nofix", "fault-checksum",
                                "fault-cut", "fault-drop", "fault-delay"}));
        const QString aide = analyser({"--help"}).texte;
        for (const char* nom : {"--talker=GP|GN", "--rate=1|2|5|10", "--align-second", "--fault-nofix",
                                "--fault-checksum=N", "--fault-cut=N", "--fault-drop=N", "--fault-delay=MS",
                                "--sentences=GGA,GSA,GSV,VTG,RMC,GLL,ZDA"})
            QVERIFY2(aide.contains(nom), nom);
    }

    // Any subset, in any order: the three boxes and the four others apart.
    void sous_ensemble_de_trames() {
        const Resultat_ligne r = analyser({"--sentences=ZDA,GSA"});
        QCOMPARE(r.issue, Resultat_ligne::Issue::lancer);
        QVERIFY(!*r.reglages.champs.gga && !*r.reglages.champs.vtg && !*r.reglages.champs.rmc);
        const Trames_gnss& t = r.reglages.options.trames;
        QVERIFY(t.GSA && !t.GSV && !t.GLL && t.ZDA);
    }

    void refus_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("nomme");
        QTest::newRow("talker GL") << QStringList{"--talker=GL"} << "--talker";
        QTest::newRow("talker minuscules") << QStringList{"--talker=gp"} << "--talker";
        QTest::newRow("talker vide") << QStringList{"--talker="} << "--talker";
        QTest::newRow("rate 3") << QStringList{"--rate=3"} << "--rate";
        QTest::newRow("rate 0") << QStringList{"--rate=0"} << "--rate";
        QTest::newRow("rate 10.0") << QStringList{"--rate=10.0"} << "--rate";
        QTest::newRow("rate sans valeur") << QStringList{"--rate"} << "--rate";
        QTest::newRow("align-second avec valeur") << QStringList{"--align-second=yes"} << "--align-second";
        QTest::newRow("fault-nofix avec valeur") << QStringList{"--fault-nofix=1"} << "--fault-nofix";
        QTest::newRow("fault-checksum negatif") << QStringList{"--fault-checksum=-1"} << "--fault-checksum";
        QTest::newRow("fault-checksum texte") << QStringList{"--fault-checksum=abc"} << "--fault-checksum";
        QTest::newRow("fault-cut trop grand") << QStringList{"--fault-cut=100001"} << "--fault-cut";
        QTest::newRow("fault-drop plus") << QStringList{"--fault-drop=+2"} << "--fault-drop";
        QTest::newRow("fault-delay trop long") << QStringList{"--fault-delay=10001"} << "--fault-delay";
        QTest::newRow("fault-delay enorme") << QStringList{"--fault-delay=99999999999"} << "--fault-delay";
        QTest::newRow("sentences minuscules") << QStringList{"--sentences=gsa"} << "--sentences";
        QTest::newRow("sentences virgule finale") << QStringList{"--sentences=GSA,"} << "--sentences";
    }
    void refus() {
        QFETCH(QStringList, args);
        QFETCH(QString, nomme);
        verifier_refus(args, nomme);
    }

    // What the window set is kept, but for the faults, which hold for one run only; what the
    // command line sets wins for this run only.
    void fichier_et_ligne() {
        const Fichier_ini ini(chemin());
        Options_sortie o;
        o.talker = Talker::GN;
        o.cadence = 5;
        o.aligne_seconde = true;
        o.trames.GSV = o.trames.ZDA = true;
        o.defauts.fix_perdu = true;
        o.defauts.somme_fausse = 7;
        o.defauts.retard_ms = 30;
        for (const char* nom :
             {"talker", "rate", "align-second", "sentences", "fault-nofix", "fault-checksum", "fault-delay"})
            QVERIFY(ini.enregistrer(nom, o).isEmpty());
        const Lecture_ini lue = Fichier_ini(chemin()).lire();
        QVERIFY(lue.note.isEmpty());
        QVERIFY(lue.options.talker == Talker::GN);
        QCOMPARE(lue.options.cadence, 5);
        QVERIFY(lue.options.aligne_seconde && !lue.options.defauts.fix_perdu);
        QVERIFY(!lue.options.trames.GSA && lue.options.trames.GSV && lue.options.trames.ZDA);
        QCOMPARE(lue.options.defauts.somme_fausse, 0);
        QCOMPARE(lue.options.defauts.retard_ms, 0);
        QFile f(chemin());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.readAll().contains("fault"));

        const Reglages r = analyser({"--talker=GP", "--sentences=GGA"}).reglages;
        const Options_sortie s = options_de_la_seance(lue.options, r);
        QVERIFY(s.talker == Talker::GP);
        QCOMPARE(s.cadence, 5);
        QVERIFY(!s.trames.une_au_moins());
        QCOMPARE(s.defauts.somme_fausse, 0);
    }

    // A file of an earlier version that kept faults: none applies, the note says which were left
    // out (not one at its default), and the file keeps them until the operator mends it.
    void defauts_d_un_ancien_fichier() {
        const QByteArray octets("[options]\ntalker=GN\nfault-nofix=on\nfault-cut=0\nfault-delay=250\n");
        QFile f(chemin());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(octets);
        f.close();
        const Lecture_ini lue = Fichier_ini(chemin()).lire();
        QVERIFY(lue.options.talker == Talker::GN);
        QVERIFY(!lue.options.defauts.fix_perdu);
        QCOMPARE(lue.options.defauts.retard_ms, 0);
        QVERIFY2(lue.note.contains("fault-nofix=on, fault-delay=250") && !lue.note.contains("fault-cut"),
                 qPrintable(lue.note));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), octets);
    }

    // A value the program does not know leaves its option at the default, with a note.
    void valeur_inconnue_dans_le_fichier() {
        QFile f(chemin());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[options]\nrate=3\ntalker=GN\nfault-cut=-2\nsentences=GSA,XYZ\n");
        f.close();
        const Lecture_ini lue = Fichier_ini(chemin()).lire();
        QCOMPARE(lue.options.cadence, 0);
        QVERIFY(lue.options.talker == Talker::GN);
        QCOMPARE(lue.options.defauts.coupee, 0);
        QVERIFY(!lue.options.trames.une_au_moins());
        QVERIFY2(lue.note.contains("rate=3") && lue.note.contains("fault-cut=-2") &&
                     lue.note.contains("sentences"),
                 qPrintable(lue.note));
    }
};

QTEST_GUILESS_MAIN(Test_options_recepteur)
#include "test_options_recepteur.moc"
