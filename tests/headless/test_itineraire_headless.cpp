// The real program following a route without a window: gpsd's fixes and the GPX track it records
// (read back by gpsbabel and by Python's XML parser) stay on the route's geodesics, checked with
// python3-geographiclib; bad input ends the run with code 2 before any sentence; a run killed
// with SIGKILL leaves a GPX file that parses.
#include "gpsd_test.h"
#include "outil_requis.h"
#include "processus_headless.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>

namespace {

// Written for this test: a corner 800 m north of the start, then east.
const QByteArray route_en_coin =
    "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
    "<rte><rtept lat=\"45.0\" lon=\"2.0\"/><rtept lat=\"45.0072\" lon=\"2.0\"/>"
    "<rtept lat=\"45.0072\" lon=\"2.03\"/></rte></gpx>\n";

// argv: a JSON list of [lat, lon, track or null]; prints, over the legs of the route above, the
// largest distance of a point from the nearest leg's geodesic and the largest course error.
const char* const sur_les_geodesiques = R"(
import sys, json
from geographiclib.geodesic import Geodesic
g = Geodesic.WGS84
route = [(45.0, 2.0), (45.0072, 2.0), (45.0072, 2.03)]
ecart, cap = 0.0, 0.0
for lat, lon, track in json.loads(sys.argv[1]):
    meilleur = None
    for a, b in zip(route, route[1:]):
        ligne = g.InverseLine(a[0], a[1], b[0], b[1])
        s = g.Inverse(a[0], a[1], lat, lon)['s12']
        s = min(max(s, 0), ligne.s13)
        p = ligne.Position(s)
        d = g.Inverse(p['lat2'], p['lon2'], lat, lon)['s12']
        if meilleur is None or d < meilleur[0]:
            meilleur = (d, p['azi2'] % 360)
    ecart = max(ecart, meilleur[0])
    if track is not None:
        cap = max(cap, abs((track - meilleur[1] + 180) % 360 - 180))
print(json.dumps([ecart, cap]))
)";

// argv: a GPX file; the track points as [[lat, lon, null], ...], or exit 1 when it does not parse.
const char* const points_gpx = R"(
import sys, json, xml.etree.ElementTree as ET
ns = {'g': 'http://www.topografix.com/GPX/1/1'}
pts = ET.parse(sys.argv[1]).getroot().findall('g:trk/g:trkseg/g:trkpt', ns)
print(json.dumps([[float(p.get('lat')), float(p.get('lon')), None] for p in pts]))
)";

QByteArray python(const char* script, const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return "erreur: " + p.readAllStandardError();
    return p.readAllStandardOutput();
}

} // namespace

class Test_itineraire_headless : public QObject {
    Q_OBJECT
private slots:
    void gpsd_suit_les_geodesiques() {
        if (!Gpsd::disponible() || programme("gpsbabel").isEmpty())
            SAUTER_OU_ECHOUER(
                "gpsd, gpspipe or gpsbabel is not installed (Debian gpsd, gpsd-clients, gpsbabel)");
        Processus_headless p;
        QVERIFY(p.ecrire("coin.gpx", route_en_coin));
        const quint16 port = port_libre();
        p.lancer({"--standard", "--rate=5", "--duration=7", "--speed=999", "--route=coin.gpx",
                  "--record-gpx=trace.gpx", QStringLiteral("--tcp=127.0.0.1:%1").arg(port)});
        // gpsd once the server listens.
        QTcpSocket sonde;
        QVERIFY(connecter_quand_il_ecoute(sonde, port));
        sonde.abort();
        Gpsd gpsd;
        QVERIFY(gpsd.demarrer(QStringLiteral("tcp://127.0.0.1:%1").arg(port), p.racine()));
        QVERIFY(attendre([&] { return p.processus.state() == QProcess::NotRunning; }, 30000));
        p.erreurs += p.processus.readAllStandardError();
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());

        QJsonArray vus;
        for (const QJsonObject& o : gpsd.rapports()) {
            if (o.value("class") == "TPV" && o.contains("lat") && o.contains("track")) {
                vus.append(QJsonArray{o["lat"], o["lon"], o["track"]});
                QVERIFY(std::abs(o["speed"].toDouble() - 999 / 3.6) < 0.01);
            }
        }
        QVERIFY2(vus.size() >= 10, qPrintable(gpsd.journal()));
        const QByteArray mesure =
            python(sur_les_geodesiques, {QJsonDocument(vus).toJson(QJsonDocument::Compact)});
        const QJsonArray ecarts = QJsonDocument::fromJson(mesure).array();
        QVERIFY2(ecarts.size() == 2, mesure.constData());
        // The fields carry 0.0001 minute: 0.19 m; the course one decimal.
        QVERIFY2(ecarts[0].toDouble() < 0.3, mesure.constData());
        QVERIFY2(ecarts[1].toDouble() < 0.06, mesure.constData());
        // Both legs were followed: the course turned at the corner.
        bool nord = false, est = false;
        for (const QJsonValue v : vus) {
            nord = nord || std::abs(v[2].toDouble()) < 0.1;
            est = est || std::abs(v[2].toDouble() - 90) < 0.5;
        }
        QVERIFY(nord && est);

        // The track, read by gpsbabel (its own GPX reader) and by Python: 8 decimals, on the legs.
        Processus babel;
        babel.start(programme("gpsbabel"),
                    {"-t", "-i", "gpx", "-f", p.chemin("trace.gpx"), "-o", "unicsv", "-F", "-"});
        QVERIFY(babel.waitForFinished(30000));
        QVERIFY2(babel.exitCode() == 0, babel.readAllStandardError().constData());
        const QList<QByteArray> lignes = babel.readAllStandardOutput().trimmed().split('\n');
        const QByteArray points = python(points_gpx, {p.chemin("trace.gpx")});
        const QJsonArray trace = QJsonDocument::fromJson(points).array();
        QCOMPARE(lignes.size() - 1, trace.size()); // gpsbabel's header line
        QVERIFY(trace.size() >= 30);
        const QJsonArray ecarts_trace =
            QJsonDocument::fromJson(
                python(sur_les_geodesiques, {QJsonDocument(trace).toJson(QJsonDocument::Compact)}))
                .array();
        QVERIFY2(!ecarts_trace.isEmpty() && ecarts_trace[0].toDouble() < 0.01, points.constData());
    }

    void entree_refusee_data() {
        QTest::addColumn<QString>("genre");
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("attendu"); // the path and line on stderr
        QTest::newRow("not XML") << "f" << QByteArray("bonjour\n") << "--route=r.gpx"
                                 << "r.gpx:1: ";
        QTest::newRow("CSV line") << "f" << QByteArray("45,2\n45.1,2\nx;y\n") << "--route=r.csv"
                                  << "r.csv:3: ";
        QTest::newRow("folder") << "dossier" << QByteArray() << "--route=d"
                                << "d: ";
        QTest::newRow("/dev/zero") << "" << QByteArray() << "--route=/dev/zero"
                                   << "/dev/zero: ";
        QTest::newRow("GPX to a link") << "lien" << QByteArray() << "--record-gpx=l.gpx"
                                       << "l.gpx: ";
    }
    void entree_refusee() {
        QFETCH(QString, genre);
        QFETCH(QByteArray, contenu);
        QFETCH(QString, option);
        QFETCH(QString, attendu);
        Processus_headless p;
        const QString nom = option.section('=', 1);
        if (genre == QLatin1String("f"))
            QVERIFY(p.ecrire(nom, contenu));
        else if (genre == QLatin1String("dossier"))
            QVERIFY(QDir(p.racine()).mkdir(nom));
        else if (genre == QLatin1String("lien"))
            QVERIFY(QFile::link(p.chemin("ailleurs.gpx"), p.chemin(nom)));
        p.lancer({"--stdout", "--duration=2", option});
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(2), p.erreurs.constData());
        QCOMPARE(p.sortie, QByteArray());
        const QList<QByteArray> lignes = p.erreurs.trimmed().split('\n');
        QVERIFY2(lignes.size() == 1 && lignes.first().contains(attendu.toUtf8()), p.erreurs.constData());
        QVERIFY(!QFile::exists(p.chemin("ailleurs.gpx")));
    }

    void trace_apres_sigkill() {
        Processus_headless p;
        QVERIFY(p.ecrire("coin.gpx", route_en_coin));
        p.lancer({"--stdout", "--rate=10", "--duration=60", "--speed=100", "--route=coin.gpx",
                  "--record-gpx=trace.gpx"});
        QVERIFY(p.attendre_lignes(3 * 12));
        QVERIFY(::kill(static_cast<pid_t>(p.processus.processId()), SIGKILL) == 0);
        QVERIFY(p.attendre_fin());
        QCOMPARE(p.processus.exitStatus(), QProcess::CrashExit);
        const QByteArray points = python(points_gpx, {p.chemin("trace.gpx")});
        const QJsonArray trace = QJsonDocument::fromJson(points).array();
        QVERIFY2(trace.size() >= 10, points.constData());
    }
};

QTEST_GUILESS_MAIN(Test_itineraire_headless)
#include "test_itineraire_headless.moc"
