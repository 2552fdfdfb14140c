// Scenarios run without a window, on an injected clock and timer: the timeline's changes apply
// before the first burst at or after their time, `stop` ends the run with 0.
#include "execution_headless.h"
#include "ligne_commande.h"
#include "minuterie_factice.h"
#include "minuterie_precise_factice.h"
#include "processus_headless.h"
#include "session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

namespace {

// One burst of GGA and RMC: the burst at second k is at index k - 1.
struct Rafale {
    QList<QByteArray> gga, rmc;
};

QList<Rafale> rafales(const QByteArray& sortie) {
    QList<Rafale> r;
    for (const QByteArray& l : sortie.split('\n')) {
        const QList<QByteArray> champs = l.trimmed().split(',');
        if (l.startsWith("$GPGGA")) {
            r.append({champs, {}});
        } else if (l.startsWith("$GPRMC") && !r.isEmpty()) {
            r.last().rmc = champs;
        }
    }
    return r;
}

// A log of `n` epochs a second apart from 12:00:00, one RMC each, written by us for these tests.
QByteArray journal_rmc(int n) {
    QByteArray j;
    for (int k = 0; k < n; ++k) {
        const QByteArray corps = "GPRMC,1200" + QByteArray::number(k).rightJustified(2, '0') +
                                 ".00,A,4800.0000,N,00430.0000,W,0.0,0.0,221226,,";
        uint8_t x = 0;
        for (char c : corps)
            x ^= static_cast<uint8_t>(c);
        j += '$' + corps + '*' + QByteArray::number(x, 16).rightJustified(2, '0').toUpper() + "\r\n";
    }
    return j;
}

bool somme_juste(const QByteArray& ligne) {
    const QByteArray l = ligne.trimmed();
    const qsizetype etoile = l.lastIndexOf('*');
    uint8_t x = 0;
    for (qsizetype i = 1; i < etoile; ++i)
        x ^= static_cast<uint8_t>(l[i]);
    return etoile > 0 &&
           l.mid(etoile + 1).toUpper() == QByteArray::number(x, 16).rightJustified(2, '0').toUpper();
}

QByteArray lire_fichier(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class Test_scenario_headless : public QObject {
    Q_OBJECT
    QTemporaryDir dossier_;

    bool ecrire(const QString& nom, const QByteArray& texte) {
        QFile f(dossier_.filePath(nom));
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(texte) == texte.size();
    }

    // A scenario with a replay, in its own folder (its paths relative to it): the replay's timer
    // and the timeline's clock are one clock the test moves from epoch to epoch. Its exit code,
    // and the second at which each epoch went.
    std::pair<int, QList<int64_t>> executer_rejeu(const QByteArray& chronologie) {
        if (!QDir(dossier_.path()).mkpath("rejeu") || !ecrire("rejeu/journal.nmea", journal_rmc(10)) ||
            !ecrire("rejeu/essai.ini", "[scenario]\nreplay=journal.nmea\n[timeline]\n" + chronologie))
            return {-1, {}};
        const Resultat_ligne l =
            analyser_ligne_commande({"Project1", "--headless", "--no-ini", "--stdout",
                                     "--scenario=" + dossier_.filePath("rejeu/essai.ini")});
        QTemporaryFile sortie(dossier_.filePath("sortie-XXXXXX"));
        if (l.issue != Resultat_ligne::Issue::lancer || !sortie.open())
            return {-2, {}};
        auto minuterie = std::make_unique<Minuterie_precise_factice>();
        Minuterie_precise_factice* m = minuterie.get();
        m->maintenant = a_us(12, 0, 0);
        QList<int64_t> secondes;
        Execution_headless::Dependances d;
        d.minuterie = std::make_unique<Minuterie_factice>();
        d.minuterie_rejeu = std::move(minuterie);
        d.fd_sortie = sortie.handle();
        d.diagnostic = [](const QString&) {};
        d.chemin_cfg = dossier_.filePath("RS232.cfg");
        d.chemin_journal = QFile::encodeName(dossier_.filePath("mesure.txt")).toStdString();
        d.temps_ms = [m] { return m->maintenant / 1000; };
        d.vues.rafale = [m, &secondes](const std::vector<std::string>&) {
            secondes << (m->maintenant - a_us(12, 0, 0)) / 1000000;
        };
        Execution_headless execution(l.reglages, std::move(d));
        QTimer::singleShot(0, [m] {
            while (m->armee() && m->maintenant < a_us(12, 10, 0))
                m->declencher();
        });
        return {execution.executer(), secondes};
    }

    // The scenario run with one timed burst a second, the clock and the timeline's time moved
    // on by one second before each; its exit code and what it sent on standard output.
    std::pair<int, QByteArray> executer(const QByteArray& scenario, const QString& nom = "essai.ini") {
        if (!ecrire(nom, scenario))
            return {-1, {}};
        const Resultat_ligne l = analyser_ligne_commande(
            {"Project1", "--headless", "--no-ini", "--stdout", "--scenario=" + dossier_.filePath(nom)});
        if (l.issue != Resultat_ligne::Issue::lancer)
            return {-2, l.texte.toUtf8()};
        QTemporaryFile sortie(dossier_.filePath("sortie-XXXXXX"));
        if (!sortie.open())
            return {-3, {}};
        int64_t secondes = 0;
        auto minuterie = std::make_unique<Minuterie_factice>();
        Minuterie_factice* m = minuterie.get();
        Execution_headless::Dependances d;
        d.horloge = [&secondes] {
            return QTime(12, 0).addSecs(static_cast<int>(secondes)).toString("HH:mm:ss").toStdString();
        };
        d.minuterie = std::move(minuterie);
        d.fd_sortie = sortie.handle();
        d.diagnostic = [](const QString&) {};
        d.chemin_cfg = dossier_.filePath("RS232.cfg");
        d.chemin_journal = QFile::encodeName(dossier_.filePath("mesure.txt")).toStdString();
        d.temps_ms = [&secondes] { return secondes * 1000; };
        Execution_headless execution(l.reglages, std::move(d));
        QTimer::singleShot(0, [&] {
            // Never past the end asked for, whatever the run does.
            while (m->active() && secondes < 1000) {
                ++secondes;
                m->echeance_periode();
            }
        });
        const int code = execution.executer();
        sortie.seek(0);
        return {code, sortie.readAll()};
    }

private slots:
    void initTestCase() {
        // COM1 looked up here leads nowhere: standard output is the run's only output.
        QVERIFY(QDir::setCurrent(dossier_.path()));
    }

    // Fix lost from 120 s to 150 s: quality 0 and status V in exactly those bursts.
    void fix_perdu_de_120_a_150() {
        const auto [code, sortie] = executer("[scenario]\nsentences=GGA,RMC\n\n"
                                             "[timeline]\n120=fault-nofix\n2:30=fault-nofix=off\n160=stop\n");
        QCOMPARE(code, 0);
        const QList<Rafale> r = rafales(sortie);
        QCOMPARE(r.size(), 159);
        for (int k = 1; k <= 159; ++k) {
            const bool perdu = k >= 120 && k < 150;
            const Rafale& b = r[k - 1];
            QVERIFY2(b.gga.size() > 6 && b.rmc.size() > 2, qPrintable(QString::number(k)));
            QCOMPARE(b.gga[6], perdu ? QByteArray("0") : QByteArray("1"));
            QCOMPARE(b.rmc[2], perdu ? QByteArray("V") : QByteArray("A"));
        }
    }

    void changements_data() {
        QTest::addColumn<QByteArray>("scenario");
        QTest::addColumn<int>("rafales");
        // Second of the first burst after the change, RMC's field, value before, value after.
        QTest::addColumn<int>("seconde");
        QTest::addColumn<int>("champ");
        QTest::addColumn<QByteArray>("avant");
        QTest::addColumn<QByteArray>("apres");
        // 20 km/h = 10.80 kn, 40 km/h = 21.60 kn; together with the heading, at one time.
        QTest::newRow("vitesse") << QByteArray("[scenario]\nspeed=20\nheading=45.3\n[timeline]\n"
                                               "0:05.5=speed=40 heading=90\n8=stop\n")
                                 << 7 << 6 << 7 << QByteArray("10.80") << QByteArray("21.60");
        QTest::newRow("cap") << QByteArray("[scenario]\nspeed=20\nheading=45.3\n[timeline]\n"
                                           "0:05.5=speed=40 heading=90\n8=stop\n")
                             << 7 << 6 << 8 << QByteArray("45.30") << QByteArray("90.0");
        // Two keys at one time: both before the same burst, which `stop` leaves out.
        QTest::newRow("talker") << QByteArray("[scenario]\ntalker=GN\n[timeline]\n3=talker=GP\n5=stop\n"
                                              "5=talker=GN\n")
                                << 4 << 3 << 0 << QByteArray("$GNRMC") << QByteArray("$GPRMC");
    }

    void changements() {
        QFETCH(QByteArray, scenario);
        QFETCH(int, rafales);
        QFETCH(int, seconde);
        QFETCH(int, champ);
        QFETCH(QByteArray, avant);
        QFETCH(QByteArray, apres);
        const auto [code, sortie] = executer(scenario);
        QCOMPARE(code, 0);
        QList<QList<QByteArray>> rmc;
        for (const QByteArray& l : sortie.split('\n')) {
            if (l.mid(3, 3) == "RMC")
                rmc << l.trimmed().split(',');
        }
        QCOMPARE(rmc.size(), rafales);
        for (int k = 1; k <= rafales; ++k)
            QCOMPARE(rmc[k - 1][champ], k < seconde ? avant : apres);
    }

    // The receiver status set at start and changed by the timeline: GGA's quality (6),
    // satellites (7) and HDOP (8), RMC's status (2) and mode (12), in exactly the bursts asked.
    void etat_du_recepteur_data() {
        QTest::addColumn<QByteArray>("scenario");
        QTest::addColumn<QByteArray>("trame");
        QTest::addColumn<int>("champ");
        QTest::addColumn<QByteArray>("hors");
        QTest::addColumn<QByteArray>("dedans");
        const QByteArray fix =
            "[scenario]\nsentences=GGA,RMC\n[timeline]\n120=fix=invalid\n2:30=fix=valid\n160=stop\n";
        QTest::newRow("qualite") << fix << QByteArray("GGA") << 6 << QByteArray("1") << QByteArray("0");
        QTest::newRow("statut") << fix << QByteArray("RMC") << 2 << QByteArray("A") << QByteArray("V");
        const QByteArray ciel =
            "[scenario]\nsatellites=7\nhdop=1.2\n[timeline]\n"
            "120=satellites=0 hdop=9.9 mode=N\n150=satellites=7 hdop=1.2 mode=A\n160=stop\n";
        QTest::newRow("satellites") << ciel << QByteArray("GGA") << 7 << QByteArray("07") << QByteArray("00");
        QTest::newRow("hdop") << ciel << QByteArray("GGA") << 8 << QByteArray("1.2") << QByteArray("9.9");
        QTest::newRow("mode") << ciel << QByteArray("RMC") << 12 << QByteArray("A*") << QByteArray("N*");
    }

    void etat_du_recepteur() {
        QFETCH(QByteArray, scenario);
        QFETCH(QByteArray, trame);
        QFETCH(int, champ);
        QFETCH(QByteArray, hors);
        QFETCH(QByteArray, dedans);
        const auto [code, sortie] = executer(scenario);
        QCOMPARE(code, 0);
        QList<QList<QByteArray>> lignes;
        for (const QByteArray& l : sortie.split('\n')) {
            if (l.mid(3, 3) == trame)
                lignes << l.trimmed().split(',');
        }
        QCOMPARE(lignes.size(), 159);
        for (int k = 1; k <= 159; ++k) {
            const QList<QByteArray>& c = lignes[k - 1];
            QVERIFY2(c.size() > champ, qPrintable(QString::number(k)));
            QVERIFY2(c[champ].startsWith(k >= 120 && k < 150 ? dedans : hors),
                     qPrintable(QString::number(k)));
        }
    }

    // With the sky from orbits the count and HDOP are the geometry's: the options change nothing.
    void ciel_d_orbites_ignore_satellites_et_hdop() {
        const auto gga = [this](const QByteArray& scenario) {
            QList<QByteArray> champs;
            for (const QByteArray& l : executer(scenario).second.split('\n')) {
                if (l.startsWith("$GPGGA"))
                    champs << l.split(',').mid(7, 2).join(',');
            }
            return champs;
        };
        const QList<QByteArray> calcule = gga("[scenario]\nsky=orbits\n[timeline]\n4=stop\n");
        QCOMPARE(calcule.size(), 3);
        QCOMPARE(gga("[scenario]\nsky=orbits\nsatellites=9\nhdop=0.1\n[timeline]\n2=satellites=0 "
                     "hdop=9.9\n4=stop\n"),
                 calcule);
        QCOMPARE(gga("[scenario]\nsatellites=9\nhdop=0.1\n[timeline]\n4=stop\n"),
                 (QList<QByteArray>{"09,0.1", "09,0.1", "09,0.1"}));
    }

    // A route, named relative to the scenario, paused from 3 s to 6 s: those bursts at the
    // position of the one before, speed 0; then on at the speed asked (36 km/h = 19.44 kn).
    void itineraire_en_pause_puis_repris() {
        QVERIFY(QDir(dossier_.path()).mkpath("route"));
        QVERIFY(ecrire("route/nord.csv", "48.0,-4.5\n48.1,-4.5\n"));
        QVERIFY(ecrire("route/essai.ini", "[scenario]\nroute=nord.csv\nspeed=36\nsentences=RMC\n"
                                          "[timeline]\n3=route-pause\n6=route-pause=off\n9=stop\n"));
        const Resultat_ligne l =
            analyser_ligne_commande({"Project1", "--headless", "--no-ini", "--stdout",
                                     "--scenario=" + dossier_.filePath("route/essai.ini")});
        QCOMPARE(l.issue, Resultat_ligne::Issue::lancer);
        const auto [code, sortie] =
            executer(lire_fichier(dossier_.filePath("route/essai.ini")), "route/essai.ini");
        QCOMPARE(code, 0);
        QList<QList<QByteArray>> rmc;
        for (const QByteArray& ligne : sortie.split('\n')) {
            if (ligne.startsWith("$GPRMC"))
                rmc << ligne.trimmed().split(',');
        }
        QCOMPARE(rmc.size(), 8);
        for (int k = 1; k <= 8; ++k) {
            const QList<QByteArray>& b = rmc[k - 1];
            const bool arret = k >= 3 && k < 6;
            QCOMPARE(b.value(7), arret ? QByteArray("0.00") : QByteArray("19.44"));
            QCOMPARE(b.value(8), QByteArray("0.0")); // due north along the meridian
            if (k > 1)
                QCOMPARE(b.value(3) == rmc[k - 2].value(3), arret);
        }
    }

    void rejeu_data() {
        QTest::addColumn<QByteArray>("chronologie");
        QTest::addColumn<QList<int64_t>>("secondes");
        // The end of the log ends the run with 0.
        QTest::newRow("jusqu'au bout")
            << QByteArray("0=fault-nofix=off\n") << QList<int64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        // The epoch due at 3 s held until the resume, then the log's own gaps.
        QTest::newRow("pause et reprise") << QByteArray("2.5=replay-pause\n0:10=replay-pause=off\n")
                                          << QList<int64_t>{0, 1, 2, 10, 11, 12, 13, 14, 15, 16};
        QTest::newRow("arrêt") << QByteArray("4=stop\n") << QList<int64_t>{0, 1, 2, 3};
        QTest::newRow("arrêt pendant la pause")
            << QByteArray("1.5=replay-pause\n20=stop\n") << QList<int64_t>{0, 1};
    }
    void rejeu() {
        QFETCH(QByteArray, chronologie);
        QFETCH(QList<int64_t>, secondes);
        const auto [code, envoyees] = executer_rejeu(chronologie);
        QCOMPARE(code, 0);
        QCOMPARE(envoyees, secondes);
    }

    // The sentences added since, and the NMEA version, change as the Receiver dialog changes them.
    void trames_et_version_en_cours() {
        const auto [code, sortie] = executer("[scenario]\nsentences=RMC\n[timeline]\n"
                                             "3=sentences=RMC,HDT,GST,GNS nmea-version=4.11\n5=stop\n");
        QCOMPARE(code, 0);
        QList<QByteArray> types;
        QList<qsizetype> champs_rmc;
        for (const QByteArray& l : sortie.split('\n')) {
            if (l.isEmpty())
                continue;
            types << l.mid(3, 3);
            if (l.mid(3, 3) == "RMC")
                champs_rmc << l.count(',');
        }
        QCOMPARE(types,
                 QList<QByteArray>({"RMC", "RMC", "RMC", "HDT", "GST", "GNS", "RMC", "HDT", "GST", "GNS"}));
        // 4.11 adds RMC's navigational status.
        QCOMPARE(champs_rmc.size(), 4);
        QCOMPARE(champs_rmc[2], champs_rmc[0] + 1);
        QCOMPARE(champs_rmc[3], champs_rmc[2]);
    }

    // A bad checksum on every sentence from 3 s to 5 s only.
    void defaut_allume_puis_eteint() {
        const auto [code, sortie] =
            executer("[scenario]\nchecksum=nmea\nsentences=GGA\n"
                     "[timeline]\n3=fault-checksum=1\n5=fault-checksum=off\n7=stop\n");
        QCOMPARE(code, 0);
        QList<QByteArray> lignes = sortie.split('\n');
        lignes.removeAll(QByteArray());
        QCOMPARE(lignes.size(), 6);
        for (int k = 1; k <= 6; ++k)
            QCOMPARE(somme_juste(lignes[k - 1]), k < 3 || k >= 5);
    }

    // An output turned on at 2 s and off at 4 s gets the bursts between, the same bytes.
    void sortie_allumee_puis_eteinte() {
        QUdpSocket ecoute;
        QVERIFY(ecoute.bind(QHostAddress::LocalHost, 0));
        const QByteArray port = QByteArray::number(ecoute.localPort());
        const auto [code, sortie] = executer(
            "[scenario]\nsentences=GGA\n[timeline]\n2=udp=127.0.0.1:" + port + "\n4=udp=off\n6=stop\n");
        QCOMPARE(code, 0);
        QList<QByteArray> lignes = sortie.split('\n');
        lignes.removeAll(QByteArray());
        QCOMPARE(lignes.size(), 5);
        QList<QByteArray> recus;
        while (ecoute.hasPendingDatagrams() || ecoute.waitForReadyRead(recus.size() < 2 ? 5000 : 300)) {
            QByteArray d(static_cast<qsizetype>(ecoute.pendingDatagramSize()), '\0');
            ecoute.readDatagram(d.data(), d.size());
            recus << d.trimmed();
        }
        QCOMPARE(recus, QList<QByteArray>({lignes[1].trimmed(), lignes[2].trimmed()}));
    }

    // The example of the repository, as the README runs it: it ends by itself at its stop,
    // having lost the fix, slowed down and sent bad checksums on the way.
    void exemple_du_depot() {
        Processus_headless p;
        p.lancer({"--stdout", "--scenario=" EXEMPLES "/sortie_de_port.ini"});
        QVERIFY(p.attendre_fin(60000));
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
        const QList<Rafale> r = rafales(p.sortie);
        QVERIFY(!r.isEmpty());
        QCOMPARE(r.first().gga.value(6), QByteArray("1"));
        QCOMPARE(r.first().rmc.value(7), QByteArray("11.88"));
        QCOMPARE(r.last().rmc.value(7), QByteArray("4.86"));
        bool perdu = false, fausse = false;
        for (const Rafale& b : r)
            perdu = perdu || b.gga.value(6) == "0";
        for (const QByteArray& l : p.sortie.split('\n'))
            fausse = fausse || (!l.isEmpty() && !somme_juste(l));
        QVERIFY(perdu && fausse);
    }

    // The route example: its GPX named from its folder, paused for a second, then on.
    void exemple_de_rade() {
        Processus_headless p;
        p.lancer({"--stdout", "--scenario=" EXEMPLES "/tour_de_rade.ini"});
        QVERIFY(p.attendre_fin(60000));
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
        QByteArrayList vitesses;
        for (const QByteArray& l : p.sortie.split('\n')) {
            if (l.startsWith("$GPRMC"))
                vitesses << l.split(',').value(7);
        }
        QVERIFY2(vitesses.size() >= 4, p.sortie.constData());
        QCOMPARE(vitesses.first(), QByteArray("19.44"));
        QCOMPARE(vitesses.last(), QByteArray("19.44"));
        QVERIFY(vitesses.contains("0.00"));
        QVERIFY(p.sortie.contains("$PSIM,1,19.4*"));
    }

    // A bad file: exit 2 and one line on stderr before any sentence.
    void fichier_refuse() {
        Processus_headless p;
        QVERIFY(p.ecrire(QStringLiteral("mauvais.ini"), "[scenario]\nspeed=20\n[timeline]\n9=alt=30\n"));
        p.lancer({"--stdout", "--scenario=mauvais.ini"});
        QVERIFY(p.attendre_fin());
        QVERIFY(p.fin_normale(2));
        QVERIFY(p.sortie.isEmpty());
        QCOMPARE(p.erreurs.count('\n'), 1);
        QVERIFY2(p.erreurs.contains("mauvais.ini:4: option --alt"), p.erreurs.constData());
    }
};

QTEST_GUILESS_MAIN(Test_scenario_headless)
#include "test_scenario_headless.moc"
