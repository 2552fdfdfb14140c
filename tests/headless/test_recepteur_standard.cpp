// End to end: the real program with --standard, at five fixes a second, read at once by pynmea2
// (every checksum checked), gpsd, Qt Positioning and gpsbabel. They must agree with each other on
// the positions, and with the heading and speed asked: the dead reckoning is checked against the
// geodesics of python3-geographiclib, not against the program.
#include "gpsd_test.h"
#include "outil_requis.h"
#include "processus_headless.h"

#include <QGeoPositionInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNmeaPositionInfoSource>
#include <QTcpSocket>
#include <QtTest>

#include <cmath>

namespace {

constexpr double vitesse_ms = 100 / 3.6; // --speed=100
constexpr double route = 45;             // --heading=45

// Reads the stream, prints one JSON document: each fix of RMC (seconds of the day, latitude,
// longitude, speed in knots, course, variation), each VTG's two tracks, and for each fix its
// geodesic distance and azimuth from the first one.
const char* script_pynmea2 = R"(
import sys, json, pynmea2
from geographiclib.geodesic import Geodesic
fixes, vtg = [], []
for l in open(sys.argv[1], 'rb'):
    m = pynmea2.parse(l.decode('ascii').strip(), check=True)
    if m.sentence_type == 'RMC':
        t = m.timestamp
        s = t.hour * 3600 + t.minute * 60 + t.second + t.microsecond / 1e6
        fixes.append([s, m.latitude, m.longitude, float(m.spd_over_grnd), float(m.true_course),
                      m.mag_variation + m.mag_var_dir])
    elif m.sentence_type == 'VTG':
        vtg.append([m.data[0], m.data[2]])
t0, la0, lo0 = fixes[0][:3]
depuis = []
for f in fixes:
    g = Geodesic.WGS84.Inverse(la0, lo0, f[1], f[2])
    depuis.append([f[0] - t0, g['s12'], g['azi1']])
print(json.dumps({'fixes': fixes, 'vtg': vtg, 'depuis': depuis}))
)";

} // namespace

class Test_recepteur_standard : public QObject {
    Q_OBJECT
private slots:
    void quatre_ecouteurs_d_accord() {
        if (!Gpsd::disponible())
            SAUTER_OU_ECHOUER("gpsd or gpspipe is not installed (Debian packages gpsd and gpsd-clients)");
        Processus_headless p;
        const quint16 port = port_libre();
        p.lancer({"--stdout", "--standard", "--magvar=1.6W", "--rate=5", "--duration=6", "--speed=100",
                  "--heading=45", "--lat=45:28:12.40N", "--lon=2:05:42.27E",
                  QStringLiteral("--tcp=127.0.0.1:%1").arg(port)});

        // Qt Positioning on a TCP client, gpsd on another.
        QTcpSocket socket;
        QVERIFY(connecter_quand_il_ecoute(socket, port));
        QNmeaPositionInfoSource qt(QNmeaPositionInfoSource::RealTimeMode);
        qt.setDevice(&socket);
        QList<QGeoPositionInfo> vues_qt;
        connect(&qt, &QGeoPositionInfoSource::positionUpdated, this,
                [&](const QGeoPositionInfo& i) { vues_qt << i; });
        qt.startUpdates();
        Gpsd gpsd;
        QVERIFY(gpsd.demarrer(QStringLiteral("tcp://127.0.0.1:%1").arg(port), p.racine()));

        QVERIFY(p.attendre_fin_en_servant(30000));
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
        QVERIFY(p.ecrire("flux.nmea", p.sortie));

        QProcess python;
        python.start("/usr/bin/python3", {"-c", script_pynmea2, p.chemin("flux.nmea")});
        QVERIFY(python.waitForFinished(30000));
        QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
        const QJsonObject lu = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
        const QJsonArray fixes = lu["fixes"].toArray(), depuis = lu["depuis"].toArray();
        QVERIFY2(fixes.size() >= 25, qPrintable(QString::number(fixes.size())));

        // pynmea2: the fields, and the dead reckoning on the ellipsoid. Each time field names its
        // capture to the hundredth (truncated): 10 ms is 0.28 m at 100 km/h, and the fields carry
        // 0.1 m.
        for (const QJsonValue v : lu["vtg"].toArray()) {
            QCOMPARE(v[0].toString(), "45.0");
            QCOMPARE(v[1].toString(), "46.6"); // 45.0 true + 1.6 W
        }
        for (qsizetype i = 0; i < fixes.size(); ++i) {
            const QJsonArray f = fixes[i].toArray(), d = depuis[i].toArray();
            QCOMPARE(f[3].toDouble(), 54.0);
            QCOMPARE(f[4].toDouble(), route);
            QCOMPARE(f[5].toString(), "1.6W");
            const double attendue = vitesse_ms * d[0].toDouble();
            QVERIFY2(std::abs(d[1].toDouble() - attendue) < 0.5,
                     qPrintable(QStringLiteral("%1 m after %2 s").arg(d[1].toDouble()).arg(d[0].toDouble())));
            // The fields' 0.1 m seen from 100 m away: 0.06 degree. The flat model would give 35.
            if (d[1].toDouble() > 100)
                QVERIFY2(std::abs(d[2].toDouble() - route) < 0.2,
                         qPrintable(QString::number(d[2].toDouble())));
        }

        // Qt Positioning: every update is one of the fixes, with the speed, course and variation.
        QVERIFY(vues_qt.size() >= 10);
        for (const QGeoPositionInfo& i : vues_qt) {
            const double s = i.timestamp().time().msecsSinceStartOfDay() / 1000.0;
            bool trouve = false;
            for (const QJsonValue v : fixes) {
                const QJsonArray f = v.toArray();
                trouve = trouve || (std::abs(f[0].toDouble() - s) < 1e-3 &&
                                    std::abs(f[1].toDouble() - i.coordinate().latitude()) < 1e-9 &&
                                    std::abs(f[2].toDouble() - i.coordinate().longitude()) < 1e-9);
            }
            QVERIFY2(trouve, qPrintable(i.coordinate().toString()));
            QVERIFY(std::abs(i.attribute(QGeoPositionInfo::GroundSpeed) - vitesse_ms) < 0.01);
            QCOMPARE(i.attribute(QGeoPositionInfo::Direction), route);
            QVERIFY(std::abs(std::abs(i.attribute(QGeoPositionInfo::MagneticVariation)) - 1.6) < 1e-9);
        }

        // gpsd: its last fix is one of them, with the course and speed.
        const QJsonObject tpv = gpsd.tpv();
        QVERIFY2(!tpv.isEmpty(), qPrintable(gpsd.journal()));
        bool trouve = false;
        for (const QJsonValue v : fixes) {
            const QJsonArray f = v.toArray();
            trouve = trouve || (std::abs(f[1].toDouble() - tpv["lat"].toDouble()) < 1e-8 &&
                                std::abs(f[2].toDouble() - tpv["lon"].toDouble()) < 1e-8);
        }
        QVERIFY2(trouve, QJsonDocument(tpv).toJson().constData());
        QVERIFY(std::abs(tpv["speed"].toDouble() - vitesse_ms) < 0.01);
        QVERIFY(std::abs(tpv["track"].toDouble() - route) < 1e-6);

        // gpsbabel: the same track, point by point (six decimals).
        QProcess gpsbabel;
        gpsbabel.start("gpsbabel",
                       {"-t", "-i", "nmea", "-f", p.chemin("flux.nmea"), "-o", "unicsv", "-F", "-"});
        QVERIFY(gpsbabel.waitForFinished(30000));
        QVERIFY2(gpsbabel.exitCode() == 0, gpsbabel.readAllStandardError().constData());
        QList<QByteArray> points = gpsbabel.readAllStandardOutput().trimmed().split('\n');
        QVERIFY(points.takeFirst().startsWith("No,Latitude,Longitude"));
        QCOMPARE(points.size(), fixes.size());
        for (qsizetype i = 0; i < points.size(); ++i) {
            const QList<QByteArray> c = points[i].split(',');
            const QJsonArray f = fixes[i].toArray();
            QVERIFY2(std::abs(c[1].toDouble() - f[1].toDouble()) < 1e-6 &&
                         std::abs(c[2].toDouble() - f[2].toDouble()) < 1e-6 &&
                         std::abs(c[4].toDouble() - 27.78) < 0.01 && c[5].toDouble() == route,
                     points[i].constData());
        }
    }
};

QTEST_GUILESS_MAIN(Test_recepteur_standard)
#include "test_recepteur_standard.moc"
