// The sky's options on the command line: what each reads, what each refuses, and the almanac
// refused with its file and line, read once into the run's options.
#include "almanach_yuma_court.h"
#include "langue_texte.h"
#include "ligne_test.h"
#include "table_options.h"

#include <QFile>
#include <QTemporaryDir>

class Test_options_ciel : public QObject {
    Q_OBJECT
private slots:
    void lues() {
        const Resultat_ligne r = analyser({"--sky=orbits", "--gnss=GALILEO,GPS,beidou", "--elevation-mask=0",
                                           "--noise=2.5", "--noise-tau=0", "--noise-seed=7"});
        QCOMPARE(r.issue, Resultat_ligne::Issue::lancer);
        const Options_sortie o = options_de_la_seance(Options_sortie{}, r.reglages);
        QVERIFY(o.ciel.orbites);
        QCOMPARE(o.ciel.constellations, bit_constellation(Constellation::GPS) |
                                            bit_constellation(Constellation::Galileo) |
                                            bit_constellation(Constellation::BeiDou));
        QCOMPARE(trouver_option("gnss")->texte(o), "GPS,GALILEO,BEIDOU");
        QCOMPARE(o.ciel.masque_deg, 0);
        QCOMPARE(o.ciel.bruit_m, 2.5);
        QCOMPARE(o.ciel.bruit_tau_s, 0);
        QCOMPARE(o.ciel.bruit_graine, 7u);
        // By default: the fixed sky, GPS, a 5 degree mask, no error.
        const Options_sortie d;
        QVERIFY(!d.ciel.orbites);
        QCOMPARE(trouver_option("gnss")->texte(d), "GPS");
        QCOMPARE(d.ciel.masque_deg, 5);
        QCOMPARE(d.ciel.bruit_m, 0.0);
        QCOMPARE(d.ciel.bruit_tau_s, 30);
    }

    void refusees_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("nomme");
        QTest::newRow("ciel inconnu") << "--sky=moving"
                                      << "--sky";
        QTest::newRow("constellation inconnue") << "--gnss=GPS,IRNSS"
                                                << "--gnss";
        QTest::newRow("aucune constellation") << "--gnss="
                                              << "--gnss";
        QTest::newRow("masque") << "--elevation-mask=90"
                                << "--elevation-mask";
        QTest::newRow("bruit négatif") << "--noise=-1"
                                       << "--noise";
        QTest::newRow("bruit trop grand") << "--noise=1000.01"
                                          << "--noise";
        QTest::newRow("trois décimales") << "--noise=2.555"
                                         << "--noise";
        QTest::newRow("bruit pas un nombre") << "--noise=1e3"
                                             << "--noise";
        QTest::newRow("almanach absent") << "--almanac=/nonexistent/a.alm"
                                         << "/nonexistent/a.alm";
    }
    void refusees() {
        QFETCH(QString, argument);
        QFETCH(QString, nomme);
        verifier_refus({argument}, nomme);
    }

    void almanach() {
        QTemporaryDir dossier;
        const QString bon = dossier.filePath("bon.alm"), mauvais = dossier.filePath("mauvais.alm");
        QFile f(bon);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(almanach_yuma_court) > 0);
        f.close();
        QByteArray texte = almanach_yuma_court;
        texte.replace("week:                        402\n\n******** Week 402 almanac for PRN-05",
                      "\n******** Week 402 almanac for PRN-05");
        QFile g(mauvais);
        QVERIFY(g.open(QIODevice::WriteOnly) && g.write(texte) > 0);
        g.close();

        const Resultat_ligne r = analyser({"--sky=orbits", "--almanac=" + bon});
        QCOMPARE(r.issue, Resultat_ligne::Issue::lancer);
        const Options_sortie o = options_de_la_seance(Options_sortie{}, r.reglages);
        QVERIFY(o.ciel.orbites_almanach);
        QCOMPARE(o.ciel.orbites_almanach->size(), size_t(4));
        QCOMPARE(trouver_option("almanac")->texte(o), bon);
        // The first record lost its week line: it is cut, and said so at its header's line.
        verifier_refus({"--almanac=" + mauvais}, mauvais + texte_fr_en(", ligne 1 : satellite incomplet",
                                                                       ", line 1: satellite incomplete"));
    }
};

QTEST_GUILESS_MAIN(Test_options_ciel)
#include "test_options_ciel.moc"
