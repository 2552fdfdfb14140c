// The command line: what it accepts, what it refuses (one line naming the option), and the
// real program doing the same with no display at all.
#include "langue_texte.h"
#include "ligne_test.h"
#include "prereglages.h"
#include "table_options.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>

class Test_ligne_commande : public QObject {
    Q_OBJECT

private slots:
    void sans_argument_rien_ne_change() {
        const Resultat_ligne r = analyser({});
        QCOMPARE(r.issue, Resultat_ligne::Issue::lancer);
        QVERIFY(r.reglages.imposees.isEmpty());
        QVERIFY(!r.reglages.demarrer);
        QVERIFY(!r.reglages.port && !r.reglages.vitesse_port);
        const Prereglages& p = r.reglages.champs;
        QVERIFY(!p.latitude && !p.longitude && !p.altitude && !p.vitesse && !p.montee && !p.route &&
                !p.sequence && !p.gga && !p.vtg && !p.rmc);
        const Options_sortie o = r.reglages.options;
        QVERIFY(o.somme == Somme_controle::CS && !o.heure_utc && !o.date_du_jour);
    }

    void banc_complet() {
        const Resultat_ligne r =
            analyser({"--start", "--checksum=nmea", "--time=utc", "--date=today", "--port=2", "--baud",
                      "9600", "--lat=0:00:00.00S", "--lon=179:59:59.99W", "--alt=90000", "--speed=999",
                      "--climb=-10", "--heading=359.9", "--sequence=0", "--sentences=RMC,GGA"});
        QCOMPARE(r.issue, Resultat_ligne::Issue::lancer);
        const Reglages& g = r.reglages;
        QVERIFY(g.demarrer);
        QVERIFY(g.options.somme == Somme_controle::NMEA && g.options.heure_utc && g.options.date_du_jour);
        QCOMPARE(g.imposees, (QSet<QString>{"checksum", "time", "date"}));
        QCOMPARE(g.port, 2);
        QCOMPARE(g.vitesse_port, 9600);
        const Prereglages& p = g.champs;
        QCOMPARE(p.latitude->degres, 0);
        QCOMPARE(p.latitude->hemisphere, 'S');
        QCOMPARE(p.longitude->degres, 179);
        QCOMPARE(p.longitude->minutes, 59);
        QCOMPARE(p.longitude->secondes, 59);
        QCOMPARE(p.longitude->s100, 99);
        QCOMPARE(p.longitude->hemisphere, 'W');
        QCOMPARE(p.altitude, 90000);
        QCOMPARE(p.vitesse, 999);
        QCOMPARE(p.montee, -10);
        // One decimal of heading is the tens of the second heading field.
        QCOMPARE(p.route, 359);
        QCOMPARE(p.route_10, 90);
        QCOMPARE(p.sequence, 0);
        QCOMPARE(p.gga, true);
        QCOMPARE(p.vtg, false);
        QCOMPARE(p.rmc, true);
    }

    void prereglages_sur_les_parametres_du_moteur() {
        const Prereglages p =
            analyser({"--lat=33:51:24.48S", "--speed=18", "--heading=123.4"}).reglages.champs;
        Parametres_init init;
        Parametres_vivants vivants;
        appliquer_prereglages(p, init, vivants);
        QCOMPARE(init.texte_latitude_signe, std::string("S"));
        QCOMPARE(init.Lat_degres, 33);
        QCOMPARE(init.Lat_S100, 48);
        QCOMPARE(init.Long_degres, 2); // not given: the window's default stays
        QCOMPARE(vivants.V_Horizontale, 18);
        QCOMPARE(vivants.Route, 123);
        QCOMPARE(vivants.Route_10, 40);
        QCOMPARE(vivants.V_Verticale, 0);
    }

    // The receiver status as the window's fields and lists hold it.
    void etat_du_recepteur_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("nb_sat");
        QTest::addColumn<int>("hdop_1");
        QTest::addColumn<int>("hdop_2");
        QTest::addColumn<QString>("valide");
        QTest::addColumn<QString>("mode");
        QTest::newRow("rien") << QStringList{} << 4 << 5 << 2 << "Y"
                              << "Autonomous";
        QTest::newRow("bornes basses")
            << QStringList{"--satellites=0", "--hdop=0.0", "--fix=invalid", "--mode=N"} << 0 << 0 << 0 << "N"
            << "Not_valid_data";
        QTest::newRow("bornes hautes")
            << QStringList{"--satellites=9", "--hdop=9.9", "--fix=valid", "--mode=D"} << 9 << 9 << 9 << "Y"
            << "Differential";
        QTest::newRow("estime") << QStringList{"--mode=E"} << 4 << 5 << 2 << "Y"
                                << "Estimated";
        QTest::newRow("autonome") << QStringList{"--mode=A", "--hdop=1.2"} << 4 << 1 << 2 << "Y"
                                  << "Autonomous";
    }

    void etat_du_recepteur() {
        QFETCH(QStringList, args);
        const Resultat_ligne r = analyser(args);
        QCOMPARE(r.issue, Resultat_ligne::Issue::lancer);
        Parametres_init init;
        Parametres_vivants vivants;
        appliquer_prereglages(r.reglages.champs, init, vivants);
        QTEST(vivants.Nb_sat, "nb_sat");
        QTEST(vivants.HDOP_1, "hdop_1");
        QTEST(vivants.HDOP_2, "hdop_2");
        QTEST(QString::fromStdString(vivants.texte_trame_valide), "valide");
        QTEST(QString::fromStdString(vivants.texte_mode_indicator), "mode");
    }

    void cap_sans_decimale() {
        const Prereglages p = analyser({"--heading=45"}).reglages.champs;
        QCOMPARE(p.route, 45);
        QCOMPARE(p.route_10, 0);
    }

    void la_ligne_gagne_sur_le_fichier_pour_ses_options_seulement() {
        Options_sortie ini;
        ini.heure_utc = true;
        ini.date_du_jour = true;
        const Reglages r = analyser({"--checksum=nmea", "--time=local"}).reglages;
        const Options_sortie o = options_de_la_seance(ini, r);
        QVERIFY(o.somme == Somme_controle::NMEA);
        QVERIFY(!o.heure_utc);
        QVERIFY(o.date_du_jour);
    }

    // --standard implies four options and the unknown variation; an option given as well wins,
    // in either order, and over the file; --magvar applies with or without it.
    void recepteur_standard_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("standard");
        QTest::addColumn<bool>("nmea");
        QTest::addColumn<bool>("utc");
        QTest::addColumn<bool>("ellipsoide");
        QTest::addColumn<int>("variation"); // tenths east; 9999: none given
        QTest::newRow("standard") << QStringList{"--standard"} << true << true << true << true << 9999;
        QTest::newRow("heure locale apres")
            << QStringList{"--standard", "--time=local"} << true << true << false << true << 9999;
        QTest::newRow("a plat avant")
            << QStringList{"--motion=flat", "--standard"} << true << true << true << false << 9999;
        QTest::newRow("variation ouest")
            << QStringList{"--standard", "--magvar=1.6W"} << true << true << true << true << -16;
        QTest::newRow("variation seule")
            << QStringList{"--magvar=12E"} << false << false << false << false << 120;
        QTest::newRow("ellipsoide seul")
            << QStringList{"--motion=ellipsoid"} << false << false << false << true << 9999;
        QTest::newRow("180 degres") << QStringList{"--magvar=180.0W"} << false << false << false << false
                                    << -1800;
    }
    void recepteur_standard() {
        QFETCH(QStringList, args);
        QFETCH(bool, standard);
        QFETCH(bool, nmea);
        QFETCH(bool, utc);
        QFETCH(bool, ellipsoide);
        QFETCH(int, variation);
        const Resultat_ligne r = analyser(args);
        QCOMPARE(r.issue, Resultat_ligne::Issue::lancer);
        Options_sortie ini; // the file's: all at their defaults but the date
        ini.date_du_jour = true;
        for (const Options_sortie& o : {r.reglages.options, options_de_la_seance(ini, r.reglages)}) {
            QCOMPARE(o.standard, standard);
            QCOMPARE(o.somme == Somme_controle::NMEA, nmea);
            QCOMPARE(o.heure_utc, utc);
            QCOMPARE(o.mouvement == Mouvement::ellipsoide, ellipsoide);
            QCOMPARE(o.variation_dixiemes.value_or(9999), variation);
        }
        QCOMPARE(options_de_la_seance(ini, r.reglages).date_du_jour, standard || ini.date_du_jour);
    }

    // Bare --pty and --tcp take their default; each output named is on with its value.
    void sorties_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("pty");
        QTest::addColumn<QString>("tcp");
        QTest::addColumn<QString>("udp");
        QTest::newRow("aucune") << QStringList{"--start"} << ""
                                << ""
                                << "";
        QTest::newRow("pty sans valeur") << QStringList{"--pty"} << "gps-virtuel"
                                         << ""
                                         << "";
        QTest::newRow("pty chemin") << QStringList{"--pty=/tmp/mon gps"} << "/tmp/mon gps"
                                    << ""
                                    << "";
        QTest::newRow("tcp sans valeur") << QStringList{"--tcp"} << ""
                                         << "127.0.0.1:10110"
                                         << "";
        QTest::newRow("tcp port seul") << QStringList{"--tcp=2000"} << ""
                                       << "127.0.0.1:2000"
                                       << "";
        QTest::newRow("tcp sur le reseau") << QStringList{"--tcp=0.0.0.0:10110"} << ""
                                           << "0.0.0.0:10110"
                                           << "";
        QTest::newRow("tcp v6") << QStringList{"--tcp=[::1]:10110"} << ""
                                << "[::1]:10110"
                                << "";
        QTest::newRow("udp, valeur separee") << QStringList{"--udp", "127.0.0.1:10111"} << ""
                                             << ""
                                             << "127.0.0.1:10111";
        QTest::newRow("les trois") << QStringList{"--start", "--pty", "--tcp", "--udp=127.0.0.1:10111"}
                                   << "gps-virtuel"
                                   << "127.0.0.1:10110"
                                   << "127.0.0.1:10111";
    }
    void sorties() {
        QFETCH(QStringList, args);
        QFETCH(QString, pty);
        QFETCH(QString, tcp);
        QFETCH(QString, udp);
        const Resultat_ligne r = analyser(args);
        QCOMPARE(r.issue, Resultat_ligne::Issue::lancer);
        const Sorties_demandees& d = r.reglages.sorties;
        QCOMPARE(d.pty.value_or(QString()), pty);
        QCOMPARE(d.tcp ? ecrire_adresse_port(d.tcp->adresse, d.tcp->port) : QString(), tcp);
        QCOMPARE(d.udp ? ecrire_adresse_port(d.udp->adresse, d.udp->port) : QString(), udp);
        QVERIFY(r.reglages.imposees.isEmpty());
    }

    void sans_fenetre() {
        const Sans_fenetre vide = analyser({}).reglages.sans_fenetre;
        QVERIFY(!vide.actif && !vide.ticks && !vide.duree_ms && !vide.sortie_standard && !vide.bavard);
        const Resultat_ligne r = analyser(
            {"--headless", "--ticks=999999999", "--duration=2.5", "--stdout", "--verbose", "--speed=12"});
        QCOMPARE(r.issue, Resultat_ligne::Issue::lancer);
        const Sans_fenetre& s = r.reglages.sans_fenetre;
        QVERIFY(s.actif && s.sortie_standard && s.bavard);
        QCOMPARE(s.ticks, uint64_t{999'999'999});
        QCOMPARE(s.duree_ms, int64_t{2500});
        QCOMPARE(r.reglages.champs.vitesse, 12);
        QCOMPARE(analyser({"--headless", "--duration=0.001"}).reglages.sans_fenetre.duree_ms, int64_t{1});
    }

    void refus_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("nomme");
        QTest::newRow("option inconnue") << QStringList{"--bogus"} << "--bogus";
        QTest::newRow("option courte inconnue") << QStringList{"-x"} << "-x";
        QTest::newRow("argument en trop") << QStringList{"COM1"} << "COM1";
        QTest::newRow("checksum inconnu") << QStringList{"--checksum=xor"} << "--checksum";
        QTest::newRow("checksum en minuscules seulement") << QStringList{"--checksum=NMEA"} << "--checksum";
        QTest::newRow("checksum vide") << QStringList{"--checksum="} << "--checksum";
        QTest::newRow("checksum sans valeur") << QStringList{"--checksum"} << "--checksum";
        QTest::newRow("time") << QStringList{"--time=gmt"} << "--time";
        QTest::newRow("date") << QStringList{"--date=now"} << "--date";
        QTest::newRow("start avec valeur") << QStringList{"--start=yes"} << "--start";
        QTest::newRow("standard avec valeur") << QStringList{"--standard=on"} << "--standard";
        QTest::newRow("motion") << QStringList{"--motion=sphere"} << "--motion";
        QTest::newRow("magvar sans hemisphere") << QStringList{"--magvar=1.6"} << "--magvar";
        QTest::newRow("magvar deux decimales") << QStringList{"--magvar=1.65W"} << "--magvar";
        QTest::newRow("magvar au-dela de 180") << QStringList{"--magvar=180.1E"} << "--magvar";
        QTest::newRow("magvar signee") << QStringList{"--magvar=-1.6W"} << "--magvar";
        QTest::newRow("magvar sans valeur") << QStringList{"--magvar"} << "--magvar";
        QTest::newRow("port 0") << QStringList{"--port=0"} << "--port";
        QTest::newRow("port 5") << QStringList{"--port=5"} << "--port";
        QTest::newRow("port texte") << QStringList{"--port=COM1"} << "--port";
        QTest::newRow("baud 19200") << QStringList{"--baud=19200"} << "--baud";
        QTest::newRow("baud 5000") << QStringList{"--baud=5000"} << "--baud";
        QTest::newRow("lat 90 degres") << QStringList{"--lat=90:00:00.00N"} << "--lat";
        QTest::newRow("lat 60 minutes") << QStringList{"--lat=45:60:00.00N"} << "--lat";
        QTest::newRow("lat 60 secondes") << QStringList{"--lat=45:28:60.00N"} << "--lat";
        QTest::newRow("lat un chiffre de centiemes") << QStringList{"--lat=45:28:12.4N"} << "--lat";
        QTest::newRow("lat hemisphere E") << QStringList{"--lat=45:28:12.40E"} << "--lat";
        QTest::newRow("lat minuscule") << QStringList{"--lat=45:28:12.40n"} << "--lat";
        QTest::newRow("lat decimale") << QStringList{"--lat=45.47N"} << "--lat";
        QTest::newRow("lon 180 degres") << QStringList{"--lon=180:00:00.00E"} << "--lon";
        QTest::newRow("lon hemisphere N") << QStringList{"--lon=2:05:42.27N"} << "--lon";
        QTest::newRow("alt negative") << QStringList{"--alt=-1"} << "--alt";
        QTest::newRow("alt trop haute") << QStringList{"--alt=90001"} << "--alt";
        QTest::newRow("alt decimale") << QStringList{"--alt=10.5"} << "--alt";
        QTest::newRow("speed 1000") << QStringList{"--speed=1000"} << "--speed";
        QTest::newRow("speed plus") << QStringList{"--speed=+5"} << "--speed";
        QTest::newRow("climb -11") << QStringList{"--climb=-11"} << "--climb";
        QTest::newRow("climb 51") << QStringList{"--climb=51"} << "--climb";
        QTest::newRow("heading 360") << QStringList{"--heading=360"} << "--heading";
        QTest::newRow("heading deux decimales") << QStringList{"--heading=45.25"} << "--heading";
        QTest::newRow("heading negatif") << QStringList{"--heading=-1"} << "--heading";
        QTest::newRow("satellites 10") << QStringList{"--satellites=10"} << "--satellites";
        QTest::newRow("satellites negatif") << QStringList{"--satellites=-1"} << "--satellites";
        QTest::newRow("hdop sans decimale") << QStringList{"--hdop=5"} << "--hdop";
        QTest::newRow("hdop deux chiffres") << QStringList{"--hdop=10.2"} << "--hdop";
        QTest::newRow("hdop deux decimales") << QStringList{"--hdop=1.25"} << "--hdop";
        QTest::newRow("hdop virgule") << QStringList{"--hdop=1,2"} << "--hdop";
        QTest::newRow("fix Y") << QStringList{"--fix=Y"} << "--fix";
        QTest::newRow("mode minuscule") << QStringList{"--mode=a"} << "--mode";
        QTest::newRow("mode en toutes lettres") << QStringList{"--mode=Differential"} << "--mode";
        QTest::newRow("sequence 60") << QStringList{"--sequence=60"} << "--sequence";
        QTest::newRow("sequence enorme") << QStringList{"--sequence=99999999999"} << "--sequence";
        QTest::newRow("sentences inconnue") << QStringList{"--sentences=GGA,GSX"} << "--sentences";
        QTest::newRow("sentences vide") << QStringList{"--sentences="} << "--sentences";
        QTest::newRow("sentences minuscules") << QStringList{"--sentences=gga"} << "--sentences";
        QTest::newRow("refus apres un bon") << QStringList{"--start", "--speed=abc"} << "--speed";
        QTest::newRow("pty vide") << QStringList{"--pty="} << "--pty";
        QTest::newRow("pty, chemin separe") << QStringList{"--pty", "/tmp/gps"} << "/tmp/gps";
        QTest::newRow("tcp port 0") << QStringList{"--tcp=0"} << "--tcp";
        QTest::newRow("tcp port 65536") << QStringList{"--tcp=65536"} << "--tcp";
        QTest::newRow("tcp nom d'hote") << QStringList{"--tcp=localhost:10110"} << "--tcp";
        QTest::newRow("tcp v6 sans crochets") << QStringList{"--tcp=::1:10110"} << "--tcp";
        QTest::newRow("udp sans valeur") << QStringList{"--udp"} << "--udp";
        QTest::newRow("udp sans port") << QStringList{"--udp=127.0.0.1"} << "--udp";
        QTest::newRow("udp port seul") << QStringList{"--udp=10111"} << "--udp";
        QTest::newRow("ticks 0") << QStringList{"--headless", "--ticks=0"} << "--ticks";
        QTest::newRow("ticks texte") << QStringList{"--headless", "--ticks=trois"} << "--ticks";
        QTest::newRow("duration 0") << QStringList{"--headless", "--duration=0"} << "--duration";
        QTest::newRow("duration negative") << QStringList{"--headless", "--duration=-1"} << "--duration";
        QTest::newRow("duration quatre decimales")
            << QStringList{"--headless", "--duration=1.2345"} << "--duration";
        QTest::newRow("duration au-dela d'un timer")
            << QStringList{"--headless", "--duration=2000001"} << "--duration";
        QTest::newRow("stdout avec valeur") << QStringList{"--headless", "--stdout=x"} << "--stdout";
        QTest::newRow("ticks sans --headless") << QStringList{"--ticks=3"} << "--ticks";
        QTest::newRow("stdout sans --headless") << QStringList{"--stdout"} << "--stdout";
        QTest::newRow("verbose sans --headless") << QStringList{"--verbose"} << "--verbose";
        // What was typed is quoted on the same line, control characters shown as codes.
        QTest::newRow("retour a la ligne dans la valeur") << QStringList{"--lat=1\n2"} << "1\\x0a2";
        QTest::newRow("retour a la ligne dans le nom") << QStringList{"--a\nb"} << "--a\\x0ab";
    }

    void refus() {
        QFETCH(QStringList, args);
        QFETCH(QString, nomme);
        verifier_refus(args, nomme);
    }

    void ce_qui_est_accepte_est_nomme_data() {
        QTest::addColumn<QString>("arg");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("checksum") << "--checksum=x"
                                  << "cs ou nmea";
        QTest::newRow("baud") << "--baud=1"
                              << "4800 ou 9600";
        QTest::newRow("speed") << "--speed=-1"
                               << "0 à 999";
        QTest::newRow("lat") << "--lat=x"
                             << "N ou S";
        QTest::newRow("sentences") << "--sentences=x"
                                   << "GGA,VTG,RMC";
        QTest::newRow("tcp") << "--tcp=x"
                             << "0.0.0.0 expose le flux au réseau";
        QTest::newRow("udp") << "--udp=x"
                             << "l'hôte et le port 1 à 65535";
    }
    void ce_qui_est_accepte_est_nomme() {
        QFETCH(QString, arg);
        QFETCH(QString, attendu);
        const QString texte = analyser({arg}).texte;
        QVERIFY2(texte.contains(attendu), qPrintable(texte));
    }

    void aide_et_version() {
        const Resultat_ligne aide = analyser({"--help"});
        QCOMPARE(aide.issue, Resultat_ligne::Issue::aide);
        for (const char* o : {"--checksum=cs|nmea",
                              "--time=local|utc",
                              "--date=fields|today",
                              "--start",
                              "--port",
                              "--baud",
                              "--lat",
                              "--lon",
                              "--alt",
                              "--speed",
                              "--climb",
                              "--heading",
                              "--sequence",
                              "--sentences",
                              "--pty=CHEMIN",
                              "--tcp=[ADRESSE:]PORT",
                              "--udp=HÔTE:PORT",
                              "--help",
                              "--version",
                              "--standard",
                              "--motion=flat|ellipsoid",
                              "--magvar=DEG[E|W]"})
            QVERIFY2(aide.texte.contains(o), qPrintable(o));
        QCOMPARE(analyser({"-h"}).issue, Resultat_ligne::Issue::aide);
        const Resultat_ligne version = analyser({"--version"});
        QCOMPARE(version.issue, Resultat_ligne::Issue::version);
        QVERIFY(version.texte.contains(SIMU_VERSION));
    }

    // In English, every line of the help is: no option keeps a French description or value name.
    void aide_en_anglais() {
        choisir_langue_des_textes(Langue::anglais);
        const Resultat_ligne aide = analyser({"--help"});
        const Resultat_ligne refus = analyser({"--udp=x"});
        choisir_langue_des_textes(Langue::francais);
        static const QRegularExpression francais(QString::fromUtf8("[àâçéèêëîïôûùüÀÂÇÉÈÊÔ«»]"));
        for (const QString& ligne : aide.texte.split('\n'))
            QVERIFY2(!francais.match(ligne).hasMatch(), qPrintable(ligne));
        for (const char* o : {"Usage: Project1 [options]", "--pty=PATH", "--tcp=[ADDRESS:]PORT",
                              "--udp=HOST:PORT", "shows this help", "shows the version"})
            QVERIFY2(aide.texte.contains(o), qPrintable(o));
        QCOMPARE(refus.texte,
                 "option --udp: \"x\" refused, expected the host and the port 1 to 65535 to send one "
                 "datagram per sentence to (broadcast and multicast accepted)");
    }

    // The program itself, with no display and no platform named: nothing may need one.
    void programme_sans_affichage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("sortie");
        QTest::addColumn<QString>("erreur");
        QTest::addColumn<QStringList>("lieu");
        // The texts below are the French ones, whatever this machine's locale.
        const QStringList fr{"LANG=fr_FR.UTF-8"};
        QTest::newRow("aide") << QStringList{"--help"} << 0 << "--checksum=cs|nmea"
                              << "" << fr;
        QTest::newRow("version") << QStringList{"--version"} << 0 << SIMU_VERSION << "" << fr;
        QTest::newRow("inconnue") << QStringList{"--nope"} << 2 << ""
                                  << QString::fromUtf8("Project1: option inconnue : --nope (voir --help)\n")
                                  << fr;
        QTest::newRow("hors plage") << QStringList{"--start", "--lat=95:00:00.00N"} << 2 << ""
                                    << QString::fromUtf8("Project1: option --lat : « 95:00:00.00N » refusé")
                                    << fr;
        QTest::newRow("port tcp") << QStringList{"--tcp=70000"} << 2 << ""
                                  << QString::fromUtf8(
                                         "Project1: option --tcp : « 70000 » refusé, attendu l'adresse")
                                  << fr;
        QTest::newRow("checksum") << QStringList{"--checksum=crc"} << 2 << ""
                                  << QString::fromUtf8(
                                         "Project1: option --checksum : « crc » refusé, attendu cs "
                                         "ou nmea\n")
                                  << fr;
        // Not French: English, the refusals and the help alike; LC_ALL rules over LANG.
        const QStringList en{"LANG=en_US.UTF-8"};
        const QStringList c{"LC_ALL=C", "LANG=fr_FR.UTF-8"};
        QTest::newRow("aide en_US") << QStringList{"--help"} << 0 << "Usage: Project1 [options]"
                                    << "" << en;
        QTest::newRow("aide C") << QStringList{"--help"} << 0 << "  --pty=PATH  "
                                << "" << c;
        QTest::newRow("version en_US")
            << QStringList{"--version"} << 0 << "NMEA GPS Simulator " SIMU_VERSION << "" << en;
        QTest::newRow("inconnue C") << QStringList{"--nope"} << 2 << ""
                                    << "Project1: unknown option: --nope (see --help)\n"
                                    << c;
        QTest::newRow("checksum en_US")
            << QStringList{"--checksum=crc"} << 2 << ""
            << "Project1: option --checksum: \"crc\" refused, expected cs or nmea\n"
            << en;
        QTest::newRow("hors plage C")
            << QStringList{"--start", "--lat=95:00:00.00N"} << 2 << ""
            << "Project1: option --lat: \"95:00:00.00N\" refused, expected latitude "
               "degrees:minutes:seconds.hundredths then N or S"
            << c;
        QTest::newRow("sans --headless en_US") << QStringList{"--ticks=3"} << 2 << ""
                                               << "Project1: option --ticks: only with --headless\n"
                                               << en;
    }

    void programme_sans_affichage() {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, sortie);
        QFETCH(QString, erreur);
        QFETCH(QStringList, lieu);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        for (const char* nom : {"LC_ALL", "LC_MESSAGES", "LANG"})
            env.remove(nom);
        for (const QString& variable : lieu)
            env.insert(variable.section('=', 0, 0), variable.section('=', 1));
        p.setProcessEnvironment(env);
        p.start(PROGRAMME, args);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), code);
        const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        QVERIFY2(out.contains(sortie), qPrintable(out));
        if (erreur.isEmpty()) {
            QVERIFY2(err.isEmpty(), qPrintable(err));
        } else {
            QVERIFY2(err.startsWith(erreur), qPrintable(err));
            QCOMPARE(err.count('\n'), 1);
        }
    }
};

QTEST_GUILESS_MAIN(Test_ligne_commande)
#include "test_ligne_commande.moc"
