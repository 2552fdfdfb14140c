// The sentences beyond the seven, both NMEA layouts, the operator's templates and the UDP tag
// blocks, from the real program to real listeners: pynmea2 (every checksum checked), gpsd, and a
// reader of the IEC 61162-450 layout written here.
#include "gpsd_test.h"
#include "outil_requis.h"
#include "processus_headless.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtTest>

#include <cmath>

namespace {

const QString toutes = QStringLiteral("--sentences=GGA,GSA,GSV,VTG,RMC,GLL,ZDA,HDT,GST,GNS,TXT");

// One JSON line a sentence: its type and the fields the test checks.
const char* script_pynmea2 = R"(
import sys, json, pynmea2
for l in open(sys.argv[1], 'rb'):
    m = pynmea2.parse(l.decode('ascii').strip(), check=True)
    # A proprietary sentence has its maker in place of a type.
    t = getattr(m, 'sentence_type', None) or 'P' + m.manufacturer
    o = {'type': t, 'n': len(m.data)}
    if t in ('RMC', 'GNS'):
        o.update(lat=m.latitude, lon=m.longitude, fin=m.data[-1])
    if t == 'RMC':
        o.update(route=float(m.true_course))
    if t == 'GNS':
        o.update(modes=m.mode_indicator, sats=m.num_sats)
    if t == 'HDT':
        o.update(cap=float(m.heading))
    if t == 'GST':
        o.update(rms=m.rms, lat=m.std_dev_latitude, lon=m.std_dev_longitude, alt=m.std_dev_altitude,
                 grand=m.std_dev_major)
    if t == 'TXT':
        o.update(texte=m.text)
    if t in ('GSA', 'GSV'):
        o.update(fin=m.data[-1])
    print(json.dumps(o))
)";

QList<QJsonObject> lire_pynmea2(Processus_headless& p, const QByteArray& flux) {
    QList<QJsonObject> lus;
    if (!p.ecrire("flux.nmea", flux))
        return lus;
    QProcess python;
    python.start("/usr/bin/python3", {"-c", script_pynmea2, p.chemin("flux.nmea")});
    if (!python.waitForFinished(30000))
        return lus;
    const QByteArray erreurs = python.readAllStandardError();
    if (erreurs.contains("No module named"))
        return lus;
    for (const QByteArray& l : python.readAllStandardOutput().trimmed().split('\n'))
        lus << QJsonDocument::fromJson(l).object();
    if (python.exitCode() != 0)
        qWarning("%s", erreurs.constData());
    return lus;
}

// The XOR of the bytes, as two upper-case hexadecimal digits.
QByteArray somme(const QByteArray& corps) {
    unsigned char x = 0;
    for (const char c : corps)
        x ^= static_cast<unsigned char>(c);
    return QByteArray::number(x, 16).toUpper().rightJustified(2, '0');
}

// "$...*hh" with hh the checksum of its body.
bool somme_juste(const QByteArray& trame) {
    const qsizetype etoile = trame.lastIndexOf('*');
    return trame.size() > 4 && (trame[0] == '$' || trame[0] == '!') && etoile == trame.size() - 3 &&
           trame.mid(etoile + 1) == somme(trame.mid(1, etoile - 1));
}

// What gpsd said last, for a failure's message.
QByteArray derniers_rapports(const Gpsd& gpsd) {
    QByteArray t;
    for (const QJsonObject& o : gpsd.rapports().mid(std::max<qsizetype>(0, gpsd.rapports().size() - 6)))
        t += QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
    return t;
}

} // namespace

class Test_trames_etendues_headless : public QObject {
    Q_OBJECT

private slots:
    void pynmea2_lit_les_deux_versions_data() {
        QTest::addColumn<QString>("version");
        QTest::newRow("2.3") << "2.3";
        QTest::newRow("4.11") << "4.11";
    }
    // Same position, heading and status in every sentence of the burst; the 4.11 fields at the
    // ends; GST from HDOP 5.2 over a 3 m pseudorange error.
    void pynmea2_lit_les_deux_versions() {
        QFETCH(QString, version);
        const bool v411 = version == "4.11";
        Processus_headless p;
        p.lancer({"--stdout", "--ticks=3", "--checksum=nmea", "--speed=36", "--heading=123.4", toutes,
                  "--nmea-version=" + version, "--lat=33:51:24.48S", "--lon=151:12:36.00E"});
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
        const QList<QJsonObject> lus = lire_pynmea2(p, p.sortie);
        if (lus.isEmpty())
            SAUTER_OU_ECHOUER("pynmea2 is not installed (Debian package python3-nmea2)");
        QCOMPARE(lus.size(), qsizetype{p.sortie.count('\n')});

        const double sigma = 5.2 * 3 / std::sqrt(2.0);
        QJsonObject rmc;
        int txt = 0, gns = 0;
        for (const QJsonObject& o : lus) {
            const QString t = o["type"].toString();
            if (t == "RMC") {
                rmc = o;
                QCOMPARE(o["n"].toInt(), v411 ? 13 : 12);
                if (v411)
                    QCOMPARE(o["fin"].toString(), "S");
            } else if (t == "GSA" || t == "GSV") {
                if (v411)
                    QCOMPARE(o["fin"].toString(), "1");
                else
                    QVERIFY(t == "GSV" || o["n"].toInt() == 17);
            } else if (t == "HDT") {
                QCOMPARE(o["cap"].toDouble(), rmc["route"].toDouble());
                QCOMPARE(o["cap"].toDouble(), 123.4);
            } else if (t == "GST") {
                QCOMPARE(o["rms"].toDouble(), 3.0);
                QCOMPARE(o["lat"].toDouble(), std::round(sigma * 10) / 10);
                QCOMPARE(o["lon"].toDouble(), std::round(sigma * 10) / 10);
                QCOMPARE(o["grand"].toDouble(), std::round(sigma * 10) / 10);
                QCOMPARE(o["alt"].toDouble(), std::round(5.2 * 4.5 * 10) / 10);
            } else if (t == "GNS") {
                ++gns;
                QCOMPARE(o["lat"].toDouble(), rmc["lat"].toDouble());
                QCOMPARE(o["lon"].toDouble(), rmc["lon"].toDouble());
                QVERIFY(std::abs(o["lat"].toDouble() + 33.8568) < 0.001);
                QCOMPARE(o["modes"].toString(), v411 ? "ANNNNN" : "AN");
                QCOMPARE(o["sats"].toString(), "04");
                QCOMPARE(o["n"].toInt(), v411 ? 13 : 12);
            } else if (t == "TXT") {
                ++txt;
                QCOMPARE(o["texte"].toString(), "ANTENNA OK");
            }
        }
        QCOMPARE(gns, 3);
        QCOMPARE(txt, 1); // at start only: the status does not change
    }

    void gpsd_lit_les_deux_versions_data() {
        QTest::addColumn<QString>("version");
        QTest::newRow("2.3") << "2.3";
        QTest::newRow("4.11") << "4.11";
    }
    // The fix from GNS alone (ZDA gives the date), the heading from HDT, the errors from GST.
    void gpsd_lit_les_deux_versions() {
        QFETCH(QString, version);
        if (!Gpsd::disponible())
            SAUTER_OU_ECHOUER("gpsd or gpspipe is not installed (Debian packages gpsd and gpsd-clients)");
        Processus_headless p;
        const quint16 port = port_libre();
        p.lancer({"--standard", "--duration=30", "--heading=45.3", "--sentences=GNS,ZDA,HDT,GST",
                  "--nmea-version=" + version, QStringLiteral("--tcp=127.0.0.1:%1").arg(port)});
        // gpsd tries a TCP source once: the server listens first.
        QTcpSocket sonde;
        QVERIFY(connecter_quand_il_ecoute(sonde, port));
        Gpsd gpsd([](const QJsonObject& o) { return o["mode"].toInt() >= 2 && o.contains("lat"); });
        QVERIFY(gpsd.demarrer(QStringLiteral("tcp://127.0.0.1:%1").arg(port), p.racine()));
        auto rapport = [&gpsd](const char* classe) {
            for (const QJsonObject& o : gpsd.rapports()) {
                if (o["class"] == QLatin1String(classe))
                    return o;
            }
            return QJsonObject();
        };
        QVERIFY2(attendre(
                     [&] {
                         return !gpsd.tpv().isEmpty() && !rapport("ATT").isEmpty() &&
                                !rapport("GST").isEmpty();
                     },
                     20000),
                 derniers_rapports(gpsd).constData());
        const QJsonObject tpv = gpsd.tpv(), att = rapport("ATT"), gst = rapport("GST");
        // The fields carry a ten-thousandth of a minute.
        QVERIFY(std::abs(tpv["lat"].toDouble() - (45 + 28 / 60.0 + 12.40 / 3600)) < 2e-6);
        QVERIFY(std::abs(tpv["lon"].toDouble() - (2 + 5 / 60.0 + 42.27 / 3600)) < 2e-6);
        QCOMPARE(att["heading"].toDouble(), 45.3);
        QCOMPARE(gst["rms"].toDouble(), 3.0);
        QCOMPARE(gst["lat"].toDouble(), 11.0);
        QCOMPARE(gst["lon"].toDouble(), 11.0);
        QCOMPARE(gst["alt"].toDouble(), 23.4);
        p.processus.terminate();
        QVERIFY(p.attendre_fin());
    }

    // A proprietary sentence after the built-in ones, its checksum right, its fields GGA's.
    void gabarit_proprietaire_par_tcp() {
        Processus_headless p;
        const quint16 port = port_libre();
        p.lancer({"--ticks=4", "--sequence=1", "--checksum=nmea", "--sentences=GGA,RMC", "--speed=100",
                  "--custom=PSIMX,{time},{lat},{ns},{lon},{ew},{speed_kn:1}", "--custom=!PSIMY,{count}",
                  QStringLiteral("--tcp=127.0.0.1:%1").arg(port)});
        QTcpSocket client;
        QVERIFY(connecter_quand_il_ecoute(client, port));
        QByteArray flux;
        QVERIFY(attendre([&] {
            flux += client.readAll();
            return client.state() == QAbstractSocket::UnconnectedState;
        }));
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
        QList<QByteArray> lignes = flux.split('\n');
        lignes.removeLast();
        // The first burst may have gone before the client came.
        while (!lignes.isEmpty() && !lignes.first().startsWith("$GPGGA"))
            lignes.removeFirst();
        QVERIFY(lignes.size() >= 8);
        for (qsizetype i = 0; i + 3 < lignes.size(); i += 4) {
            for (qsizetype k = i; k < i + 4; ++k) {
                QVERIFY2(lignes[k].endsWith('\r'), lignes[k].constData());
                lignes[k].chop(1);
                QVERIFY2(somme_juste(lignes[k]), lignes[k].constData());
            }
            const QList<QByteArray> gga = lignes[i].split(','), x = lignes[i + 2].split(',');
            QCOMPARE(x[0], "$PSIMX");
            QCOMPARE(x.mid(1, 5), gga.mid(1, 5));
            QCOMPARE(x[6].split('*')[0], "54.0"); // 100 km/h is 53.996 knots
            QVERIFY2(lignes[i + 3].startsWith("!PSIMY,"), lignes[i + 3].constData());
        }
    }

    void gabarit_refuse_data() {
        QTest::addColumn<QString>("gabarit");
        QTest::addColumn<QString>("dit");
        QTest::newRow("inconnu") << "PSIMX,{vitesse}"
                                 << "caractère 7 : paramètre inconnu";
        QTest::newRow("non fermé") << "PSIMX,{time"
                                   << "caractère 7 : accolade non fermée";
        QTest::newRow("étoile") << "PSIMX,1*2"
                                << "caractère 8 : caractère interdit";
        QTest::newRow("hors ascii") << "PSIMX,°"
                                    << "caractère 7 : caractère hors de l'ASCII imprimable";
    }
    // Refused before anything starts, naming the place of the fault.
    void gabarit_refuse() {
        QFETCH(QString, gabarit);
        QFETCH(QString, dit);
        Processus_headless p;
        p.lancer({"--ticks=1", "--custom=PGOOD,{count}", "--custom=" + gabarit});
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(2), p.erreurs.constData());
        QVERIFY2(QString::fromUtf8(p.erreurs).contains(dit), p.erreurs.constData());
        QVERIFY(!QFile::exists(p.chemin("mesure.txt")));
    }

    // Past 82 characters: sent all the same, after a warning.
    void gabarit_long_averti() {
        Processus_headless p;
        const QString long_ = "PLONG," + QString("{lat_deg:9},").repeated(6) + "{count}";
        p.lancer({"--stdout", "--ticks=1", "--sentences=GGA", "--custom=" + long_});
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
        QVERIFY2(p.erreurs.contains("Avertissement : modèle « " + long_.toUtf8() + " » : jusqu'à"),
                 p.erreurs.constData());
        QVERIFY(p.sortie.split('\n').value(1).startsWith("$PLONG,45.470111111,"));
    }

    void blocs_d_etiquette_udp_data() {
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<bool>("entete");
        QTest::newRow("tag blocks") << "" << false;
        QTest::newRow("450") << "=450" << true;
    }
    // Each datagram read back by the layout: ["UdPbC" NUL] "\" s:SIMGPS "," c:<UNIX seconds> "*"
    // hh "\" then one whole sentence; gpsd takes the same stream.
    void blocs_d_etiquette_udp() {
        QFETCH(QString, valeur);
        QFETCH(bool, entete);
        const quint16 port = port_libre(SOCK_DGRAM);
        QUdpSocket ecoute;
        QVERIFY(ecoute.bind(QHostAddress::LocalHost, port));
        const quint16 port_gpsd = port_libre(SOCK_DGRAM);
        const bool avec_gpsd = Gpsd::disponible();
        Gpsd gpsd;
        Processus_headless p;
        if (avec_gpsd)
            QVERIFY(gpsd.demarrer(QStringLiteral("udp://127.0.0.1:%1").arg(port_gpsd), p.racine()));
        const qint64 debut = QDateTime::currentSecsSinceEpoch();
        // Two runs of the same options: one to the reader, one to gpsd.
        const QStringList options{"--ticks=3",
                                  "--sequence=1",
                                  "--standard",
                                  "--sentences=GGA,RMC,HDT,GST,GNS,TXT",
                                  "--nmea-version=4.11",
                                  "--custom=PSIMX,{time},{lat},{ns},{lon},{ew},{speed_kn:1}",
                                  "--udp-tag-blocks" + valeur};
        p.lancer(options + QStringList{QStringLiteral("--udp=127.0.0.1:%1").arg(port)});
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
        const qint64 fin = QDateTime::currentSecsSinceEpoch();

        QByteArray phrases;
        int n = 0;
        while (ecoute.hasPendingDatagrams()) {
            QByteArray d(static_cast<qsizetype>(ecoute.pendingDatagramSize()), '\0');
            ecoute.readDatagram(d.data(), d.size());
            ++n;
            if (entete) {
                QVERIFY2(d.startsWith(QByteArray("UdPbC\0", 6)), d.toHex().constData());
                d.remove(0, 6);
            }
            QVERIFY2(d.startsWith('\\'), d.constData());
            const qsizetype fin_bloc = d.indexOf('\\', 1);
            QVERIFY2(fin_bloc > 0, d.constData());
            const QByteArray bloc = d.mid(1, fin_bloc - 1), phrase = d.mid(fin_bloc + 1);
            const qsizetype etoile = bloc.lastIndexOf('*');
            QVERIFY2(etoile == bloc.size() - 3 && bloc.mid(etoile + 1) == somme(bloc.left(etoile)),
                     bloc.constData());
            const QList<QByteArray> parametres = bloc.left(etoile).split(',');
            QCOMPARE(parametres.size(), 2);
            QCOMPARE(parametres[0], "s:SIMGPS");
            QVERIFY(parametres[1].startsWith("c:"));
            const qint64 c = parametres[1].mid(2).toLongLong();
            QVERIFY2(c >= debut && c <= fin, parametres[1].constData());
            QVERIFY2(phrase.endsWith("\r\n") && phrase.count('\n') == 1, phrase.constData());
            QVERIFY2(somme_juste(phrase.chopped(2)), phrase.constData());
            phrases += phrase;
        }
        QVERIFY2(n >= 16, qPrintable(QString::number(n)));
        // The sentences inside, as pynmea2 reads them once out of their envelope.
        const QList<QJsonObject> lus = lire_pynmea2(p, phrases);
        if (lus.isEmpty())
            SAUTER_OU_ECHOUER("pynmea2 is not installed (Debian package python3-nmea2)");
        QCOMPARE(lus.size(), qsizetype{n});
        QCOMPARE(lus.last()["type"].toString(), "PSIM");

        if (!avec_gpsd)
            SAUTER_OU_ECHOUER("gpsd or gpspipe is not installed (Debian packages gpsd and gpsd-clients)");
        Processus_headless q;
        q.lancer(QStringList{options}.replaceInStrings("--ticks=3", "--duration=30") +
                 QStringList{QStringLiteral("--udp=127.0.0.1:%1").arg(port_gpsd)});
        QVERIFY2(!gpsd.fix([] {}).isEmpty(), qPrintable(gpsd.journal()));
        q.processus.terminate();
        QVERIFY(q.attendre_fin());
    }
};

QTEST_GUILESS_MAIN(Test_trames_etendues_headless)
#include "test_trames_etendues_headless.moc"
