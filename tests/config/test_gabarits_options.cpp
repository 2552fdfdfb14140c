// The new options through the table: --custom repeated and [custom] in simu_gps.ini, the NMEA
// layout, the UDP tag blocks; on the command line, in the file, and the one over the other.
#include "fichier_ini.h"
#include "ligne_test.h"
#include "table_options.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList sources(const std::vector<Gabarit>& g) {
    QStringList s;
    for (const Gabarit& x : g)
        s << QString::fromLatin1(x.source);
    return s;
}

} // namespace

class Test_gabarits_options : public QObject {
    Q_OBJECT
    QTemporaryDir dossier_;
    QString chemin() const { return dossier_.filePath("simu_gps.ini"); }

private slots:
    void init() { QFile::remove(chemin()); }

    // In the keys' numbers' order; one refused is left out and named with its key and place.
    void gabarits_du_fichier() {
        QFile f(chemin());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[custom]\n10=PTEN,{count}\n2=\"PTWO,{time},{lat}\"\n1=PONE,{lat},{ns}\n3=PX,{foo}\n"
                "[options]\nnmea-version=4.11\n[outputs]\nudp_tag_blocks=450\n");
        f.close();
        const Lecture_ini l = Fichier_ini(chemin()).lire();
        QCOMPARE(sources(l.options.gabarits),
                 QStringList({"PONE,{lat},{ns}", "PTWO,{time},{lat}", "PTEN,{count}"}));
        QVERIFY2(l.note.contains("[custom] 3") && l.note.contains("PX,{foo}") && l.note.contains("4"),
                 qPrintable(l.note));
        QVERIFY(l.options.version == Version_nmea::v4_11);
        QVERIFY(l.sorties.blocs_udp == Blocs_udp::iec_450);
    }

    void gabarits_enregistres_puis_relus() {
        Options_sortie o;
        o.gabarits = {std::get<Gabarit>(lire_gabarit("PA,{time},{lat}")),
                      std::get<Gabarit>(lire_gabarit("!PB"))};
        const Fichier_ini ini(chemin());
        QVERIFY(ini.enregistrer_gabarits(o).isEmpty());
        o.gabarits.pop_back();
        QVERIFY(ini.enregistrer_gabarits(o).isEmpty()); // the second key goes
        const Lecture_ini l = Fichier_ini(chemin()).lire();
        QVERIFY(l.note.isEmpty());
        QCOMPARE(sources(l.options.gabarits), QStringList{"PA,{time},{lat}"});
        QSettings s(chemin(), QSettings::IniFormat);
        QCOMPARE(s.childGroups(), QStringList{"custom"});
        QCOMPARE(s.allKeys(), QStringList{"custom/1"});
    }

    // Each --custom in its order; together they replace the file's.
    void gabarits_de_la_ligne_sur_ceux_du_fichier() {
        const Resultat_ligne r =
            analyser({"--custom=PA,{count}", "--nmea-version=4.11", "--custom=PB,{time}"});
        QCOMPARE(r.issue, Resultat_ligne::Issue::lancer);
        Options_sortie ini;
        ini.gabarits = {std::get<Gabarit>(lire_gabarit("PINI"))};
        const Options_sortie o = options_de_la_seance(ini, r.reglages);
        QCOMPARE(sources(o.gabarits), QStringList({"PA,{count}", "PB,{time}"}));
        QVERIFY(o.version == Version_nmea::v4_11);
        QCOMPARE(sources(options_de_la_seance(ini, analyser({}).reglages).gabarits), QStringList{"PINI"});
    }

    void refus_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("nomme");
        QTest::newRow("custom") << QStringList{"--custom=PA", "--custom=P,{x"}
                                << "--custom: template \"P,{x\" refused at character 3";
        QTest::newRow("version") << QStringList{"--nmea-version=4.1"} << "--nmea-version";
        QTest::newRow("tag blocks") << QStringList{"--udp-tag-blocks=451"} << "--udp-tag-blocks";
    }
    void refus() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, nomme);
        choisir_langue_des_textes(Langue::anglais);
        verifier_refus(arguments, nomme);
    }

    void blocs_udp_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<int>("blocs");
        QTest::newRow("bare") << "--udp-tag-blocks" << int(Blocs_udp::etiquette);
        QTest::newRow("450") << "--udp-tag-blocks=450" << int(Blocs_udp::iec_450);
        QTest::newRow("off") << "--udp-tag-blocks=off" << int(Blocs_udp::aucun);
    }
    void blocs_udp() {
        QFETCH(QString, argument);
        QFETCH(int, blocs);
        const Resultat_ligne r = analyser({"--udp=127.0.0.1:9", argument});
        QCOMPARE(r.issue, Resultat_ligne::Issue::lancer);
        Reglages_sorties fichier;
        fichier.blocs_udp = Blocs_udp::iec_450;
        QCOMPARE(int(r.reglages.sorties.sur(fichier).blocs_udp), blocs);
        QCOMPARE(int(r.reglages.sorties.sur({}).blocs_udp), blocs);
    }
};

QTEST_GUILESS_MAIN(Test_gabarits_options)
#include "test_gabarits_options.moc"
