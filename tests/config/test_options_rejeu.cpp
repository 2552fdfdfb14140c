// The replay's options on the command line: their values and ranges, and simu_gps.ini's keys
// read back.
#include "fichier_ini.h"
#include "ligne_test.h"
#include "pty_test.h"
#include "table_options.h"

#include <QTest>

class Test_options_rejeu : public QObject {
    Q_OBJECT

private slots:
    void valeurs_lues() {
        const Resultat_ligne r = analyser({"--replay=-", "--speedup=0.1", "--replay-max-gap=2.5",
                                           "--replay-loop", "--replay-from=23:59:30", "--replay-restamp"});
        QCOMPARE(r.issue, Resultat_ligne::Issue::lancer);
        const Reglages& g = r.reglages;
        QCOMPARE(g.rejeu, "-");
        QCOMPARE(g.rejeu_depuis_ms, std::optional<int64_t>(86'370'000));
        const Options_rejeu& o = options_de_la_seance({}, g).rejeu;
        QCOMPARE(o.acceleration_milliemes, 100);
        QCOMPARE(o.ecart_max_ms, 2500);
        QVERIFY(o.boucle && o.restamper);
        // Nothing given: the log's own pace, five seconds, once, from the start, as recorded.
        const Options_rejeu d = analyser({}).reglages.options.rejeu;
        QVERIFY(d.acceleration_milliemes == 1000 && d.ecart_max_ms == 5000 && !d.boucle && !d.restamper);
    }

    void refus_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("nomme");
        for (const char* v : {"0.099", "1000.001", "0", "-1", "1e3", "x", ""})
            QTest::newRow(qPrintable(QStringLiteral("speedup %1").arg(v)))
                << QStringLiteral("--speedup=%1").arg(v) << "--speedup";
        for (const char* v : {"0", "86400.001", "5s"})
            QTest::newRow(qPrintable(QStringLiteral("max-gap %1").arg(v)))
                << QStringLiteral("--replay-max-gap=%1").arg(v) << "--replay-max-gap";
        for (const char* v : {"24:00:00", "12:60:00", "12:00", "1:00:00", "12:00:00.5"})
            QTest::newRow(qPrintable(QStringLiteral("from %1").arg(v)))
                << QStringLiteral("--replay-from=%1").arg(v) << "--replay-from";
        QTest::newRow("replay vide") << "--replay="
                                     << "--replay";
    }
    void refus() {
        QFETCH(QString, argument);
        QFETCH(QString, nomme);
        verifier_refus({argument}, nomme);
    }

    void cles_du_fichier_ini() {
        Dossier_essai d;
        QVERIFY(d.ecrire("simu_gps.ini", "[options]\nspeedup=12.5\nreplay-max-gap=30\nreplay-loop=on\n"
                                         "replay-restamp=on\n"));
        const Options_rejeu o = Fichier_ini(d.chemin("simu_gps.ini")).lire().options.rejeu;
        QCOMPARE(o.acceleration_milliemes, 12'500);
        QCOMPARE(o.ecart_max_ms, 30'000);
        QVERIFY(o.boucle && o.restamper);
        QCOMPARE(trouver_option("speedup")->texte(Options_sortie{}), "1");
        Options_sortie rapide;
        rapide.rejeu.acceleration_milliemes = 12'500;
        QCOMPARE(trouver_option("speedup")->texte(rapide), "12.5");
    }
};

QTEST_GUILESS_MAIN(Test_options_rejeu)
#include "test_options_rejeu.moc"
