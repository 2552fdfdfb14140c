// The outputs on the command line and in simu_gps.ini: bare options given their default, the
// values read or refused, the command line over the file, the file's keys both ways.
#include "options_sorties.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

class TestOptionsSorties : public QObject {
    Q_OBJECT
private slots:
    void bareOptionsTakeTheirDefault_data() {
        QTest::addColumn<QStringList>("avant");
        QTest::addColumn<QStringList>("apres");
        QTest::newRow("bare pty and tcp")
            << QStringList{"p", "--pty", "--tcp", "--start"}
            << QStringList{"p", "--pty=gps-virtuel", "--tcp=127.0.0.1:10110", "--start"};
        QTest::newRow("values kept") << QStringList{"p", "--pty=/tmp/g", "--tcp=2000", "--udp=h:1"}
                                     << QStringList{"p", "--pty=/tmp/g", "--tcp=2000", "--udp=h:1"};
        QTest::newRow("bare udp left to the parser")
            << QStringList{"p", "--udp"} << QStringList{"p", "--udp"};
        QTest::newRow("after --, nothing")
            << QStringList{"p", "--", "--pty"} << QStringList{"p", "--", "--pty"};
        QTest::newRow("program name untouched") << QStringList{"--pty"} << QStringList{"--pty"};
    }
    void bareOptionsTakeTheirDefault() {
        QFETCH(QStringList, avant);
        QFETCH(QStringList, apres);
        QCOMPARE(completer_options_sorties(avant), apres);
    }

    void valuesReadOrRefused_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<bool>("lu");
        QTest::addColumn<QString>("lecture"); // path, or address:port as written back
        QTest::newRow("pty path") << "pty"
                                  << "/tmp/gps" << true << "/tmp/gps";
        QTest::newRow("pty empty") << "pty"
                                   << "" << false << "";
        QTest::newRow("tcp port alone") << "tcp"
                                        << "2000" << true << "127.0.0.1:2000";
        QTest::newRow("tcp every interface") << "tcp"
                                             << "0.0.0.0:10110" << true << "0.0.0.0:10110";
        QTest::newRow("tcp v6") << "tcp"
                                << "[::1]:10110" << true << "[::1]:10110";
        QTest::newRow("tcp host name") << "tcp"
                                       << "localhost:10110" << false << "";
        QTest::newRow("tcp port 0") << "tcp"
                                    << "0" << false << "";
        QTest::newRow("tcp port 65536") << "tcp"
                                        << "65536" << false << "";
        QTest::newRow("udp loopback") << "udp"
                                      << "127.0.0.1:10111" << true << "127.0.0.1:10111";
        QTest::newRow("udp host name") << "udp"
                                       << "localhost:10111" << true << "localhost:10111";
        QTest::newRow("udp broadcast") << "udp"
                                       << "255.255.255.255:10110" << true << "255.255.255.255:10110";
        QTest::newRow("udp no port") << "udp"
                                     << "127.0.0.1" << false << "";
        QTest::newRow("udp port only") << "udp"
                                       << "10111" << false << "";
    }
    void valuesReadOrRefused() {
        QFETCH(QString, nom);
        QFETCH(QString, valeur);
        QFETCH(bool, lu);
        QFETCH(QString, lecture);
        Sorties_demandees d;
        QCOMPARE(lire_option_sortie(nom, valeur, d), lu);
        if (!lu) {
            return;
        }
        const Reglages_sorties r = d.sur({});
        if (nom == "pty") {
            QVERIFY(r.pty && !r.tcp && !r.udp);
            QCOMPARE(r.chemin_pty, lecture);
        } else if (nom == "tcp") {
            QVERIFY(r.tcp && !r.pty && !r.udp);
            QCOMPARE(ecrire_adresse_port(r.adresse_tcp, r.port_tcp), lecture);
        } else {
            QVERIFY(r.udp && !r.pty && !r.tcp);
            QCOMPARE(ecrire_adresse_port(r.hote_udp, r.port_udp), lecture);
        }
    }

    // Each output the command line names replaces the file's; the others stay.
    void commandLineOverTheFile() {
        Reglages_sorties fichier;
        fichier.pty = true;
        fichier.chemin_pty = "du-fichier";
        fichier.udp = true;
        fichier.hote_udp = "192.168.1.255";
        fichier.port_udp = 4000;
        fichier.adresse_tcp = "0.0.0.0"; // off in the file
        Sorties_demandees d;
        QVERIFY(d.vide());
        QCOMPARE(d.sur(fichier), fichier);
        QVERIFY(lire_option_sortie("tcp", "2000", d));
        const Reglages_sorties r = d.sur(fichier);
        QVERIFY(r.tcp);
        QCOMPARE(r.adresse_tcp, "127.0.0.1"); // what was asked, not the file's address
        QCOMPARE(r.port_tcp, 2000);
        QVERIFY(r.pty && r.udp);
        QCOMPARE(r.chemin_pty, "du-fichier");
        QCOMPARE(r.hote_udp, "192.168.1.255");
    }

    void fileKeysBothWays() {
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath("simu_gps.ini");
        Reglages_sorties r;
        r.pty = true;
        r.chemin_pty = "/tmp/mon gps";
        r.tcp = true;
        r.adresse_tcp = "::1";
        r.port_tcp = 2000;
        r.hote_udp = "localhost";
        r.port_udp = 10111;
        {
            QSettings ini(chemin, QSettings::IniFormat);
            ini.setValue("options/checksum", "nmea"); // another option's key stays
            ecrire_sorties_ini(ini, r);
        }
        QSettings ini(chemin, QSettings::IniFormat);
        Reglages_sorties lu;
        QCOMPARE(lire_sorties_ini(ini, lu), QStringList());
        QCOMPARE(lu, r);
        QCOMPARE(ini.value("options/checksum").toString(), "nmea");
        QCOMPARE(ini.value("outputs/tcp_listen").toString(), "[::1]:2000");
        QCOMPARE(ini.value("outputs/udp").toString(), "off");
    }

    // Each bad value is named and leaves its setting at what it was; the good ones are read.
    void fileValuesThatDoNotRead() {
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath("simu_gps.ini");
        {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[outputs]\npty=yes\npty_link=\ntcp=on\ntcp_listen=localhost:1\nudp=on\n"
                    "udp_destination=127.0.0.1:99999\n");
        }
        QSettings ini(chemin, QSettings::IniFormat);
        Reglages_sorties r;
        QCOMPARE(lire_sorties_ini(ini, r),
                 QStringList({"outputs/pty=yes", "outputs/pty_link=", "outputs/tcp_listen=localhost:1",
                              "outputs/udp_destination=127.0.0.1:99999"}));
        Reglages_sorties attendu;
        attendu.tcp = attendu.udp = true;
        QCOMPARE(r, attendu);
    }
};

QTEST_GUILESS_MAIN(TestOptionsSorties)
#include "test_options_sorties.moc"
