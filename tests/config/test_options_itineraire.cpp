// The route's options from the command line, their ranges, and their [route] keys in
// simu_gps.ini read back as written.
#include "fichier_ini.h"
#include "ligne_test.h"
#include "table_options.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class Test_options_itineraire : public QObject {
    Q_OBJECT
private slots:
    void valeurs_lues_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("attendu"); // "part timing speedup offset_m end", or empty: refused
        QTest::newRow("defaults") << "--route=r.gpx"
                                  << "0 0 1 0 0";
        QTest::newRow("part") << "--route-part=3"
                              << "3 0 1 0 0";
        QTest::newRow("times") << "--route-timing=times"
                               << "0 1 1 0 0";
        QTest::newRow("speed-up, decimal") << "--speedup=2.5"
                                           << "0 0 2.5 0 0";
        QTest::newRow("speed-up at its bounds") << "--speedup=0.1"
                                                << "0 0 0.1 0 0";
        QTest::newRow("speed-up 1000") << "--speedup=1000"
                                       << "0 0 1000 0 0";
        QTest::newRow("offset in km") << "--route-offset=12.5"
                                      << "0 0 1 12500 0";
        QTest::newRow("loop") << "--route-end=loop"
                              << "0 0 1 0 1";
        QTest::newRow("reverse") << "--route-end=reverse"
                                 << "0 0 1 0 2";
        QTest::newRow("speed-up below 0.1") << "--speedup=0.09"
                                            << "";
        QTest::newRow("speed-up above 1000") << "--speedup=1000.1"
                                             << "";
        QTest::newRow("speed-up not a number") << "--speedup=nan"
                                               << "";
        QTest::newRow("negative offset") << "--route-offset=-1"
                                         << "";
        QTest::newRow("unknown end") << "--route-end=bounce"
                                     << "";
        QTest::newRow("empty GPX track path") << "--record-gpx="
                                              << "";
    }
    void valeurs_lues() {
        QFETCH(QString, argument);
        QFETCH(QString, attendu);
        if (attendu.isEmpty()) {
            verifier_refus({argument}, argument.section('=', 0, 0));
            return;
        }
        const Resultat_ligne r = analyser({argument});
        QCOMPARE(r.issue, Resultat_ligne::Issue::lancer);
        const Options_itineraire& o = r.reglages.options.itineraire;
        QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(o.partie)
                     .arg(static_cast<int>(o.suivi.allure))
                     .arg(o.suivi.acceleration)
                     .arg(o.suivi.decalage_m)
                     .arg(static_cast<int>(o.suivi.fin)),
                 attendu);
    }

    void gardees_dans_la_section_route() {
        QTemporaryDir dossier;
        const Fichier_ini ini(dossier.filePath("simu_gps.ini"));
        Options_sortie o;
        o.itineraire.fichier = "/tmp/é/route.gpx";
        o.itineraire.partie = 2;
        o.itineraire.suivi = {Allure_itineraire::temps, 4.5, 1500, Fin_itineraire::retour};
        o.rejeu.acceleration_milliemes = 4500; // the one --speedup of recorded times, replay's too
        for (const char* nom :
             {"route", "route-part", "route-timing", "speedup", "route-offset", "route-end"})
            QCOMPARE(ini.enregistrer(nom, o), QString());
        QSettings brut(ini.chemin(), QSettings::IniFormat);
        QCOMPARE(brut.value("route/file").toString(), QString::fromUtf8("/tmp/é/route.gpx"));
        QCOMPARE(brut.value("route/end").toString(), "reverse");
        const Options_itineraire lu = ini.lire().options.itineraire;
        QCOMPARE(lu.fichier, o.itineraire.fichier);
        QCOMPARE(lu.partie, 2);
        QCOMPARE(lu.suivi.allure, Allure_itineraire::temps);
        QCOMPARE(lu.suivi.acceleration, 4.5);
        QCOMPARE(lu.suivi.decalage_m, 1500.0);
        QCOMPARE(lu.suivi.fin, Fin_itineraire::retour);
    }

    void gpx_pour_une_seance() {
        const Resultat_ligne r = analyser({"--record-gpx=out.gpx"});
        QCOMPARE(r.issue, Resultat_ligne::Issue::lancer);
        QCOMPARE(r.reglages.enregistrement_gpx, "out.gpx");
        QVERIFY(!trouver_option("record-gpx")->en_fichier());
    }
};

QTEST_GUILESS_MAIN(Test_options_itineraire)
#include "test_options_itineraire.moc"
