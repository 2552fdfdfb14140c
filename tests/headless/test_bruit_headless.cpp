// The position's error through the real program: the GPX track records the positions the GGA
// sentences sent (also at a rate above one fix a second), and gpsd reads GST and GNS from the
// orbit sky with the error on.
#include "gpsd_test.h"
#include "outil_requis.h"
#include "processus_headless.h"

#include <QFile>
#include <QJsonArray>
#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>
#include <map>
#include <vector>

namespace {

struct Point {
    double lat, lon;
};

QList<QByteArray> champs(const QByteArray& ligne) {
    return ligne.left(ligne.indexOf('*')).split(',');
}

double degres(const QByteArray& champ, const QByteArray& hemisphere, int chiffres) {
    const double d = champ.left(chiffres).toDouble() + champ.mid(chiffres).toDouble() / 60;
    return hemisphere == "S" || hemisphere == "W" ? -d : d;
}

// The positions of the sentences of type `type` ("GGA", "GNS") on standard output, in order.
std::vector<Point> positions(const QByteArray& flux, const char* type) {
    std::vector<Point> v;
    for (const QByteArray& l : flux.split('\n')) {
        const QList<QByteArray> c = champs(l.trimmed());
        if (c.size() > 5 && c[0].mid(3) == type && !c[2].isEmpty())
            v.push_back({degres(c[2], c[3], 2), degres(c[4], c[5], 3)});
    }
    return v;
}

std::vector<Point> points_gpx(const QString& chemin) {
    QFile f(chemin);
    std::vector<Point> v;
    if (!f.open(QIODevice::ReadOnly))
        return v;
    QXmlStreamReader xml(&f);
    while (!xml.atEnd() && !xml.hasError()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("trkpt"))
            v.push_back({xml.attributes().value("lat").toDouble(), xml.attributes().value("lon").toDouble()});
    }
    return v;
}

} // namespace

class Test_bruit_headless : public QObject {
    Q_OBJECT
private slots:
    void gpx_des_gga_emises_data() {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("error") << QStringList{"--noise=20", "--noise-seed=5", "--noise-tau=0"};
        QTest::newRow("error at 10 Hz") << QStringList{"--noise=20", "--noise-seed=5", "--rate=10"};
        QTest::newRow("10 Hz") << QStringList{"--rate=10"};
        QTest::newRow("orbits, error, 10 Hz")
            << QStringList{"--sky=orbits", "--noise=20", "--rate=10", "--gnss=GPS,GALILEO"};
    }
    // Each recorded point is the GGA of its burst: 8 decimals against the field's 0.0001 minute.
    void gpx_des_gga_emises() {
        QFETCH(QStringList, options);
        Processus_headless p;
        p.lancer(QStringList{"--stdout", "--sentences=GGA,RMC", "--duration=3", "--speed=999", "--heading=30",
                             "--record-gpx=trace.gpx"} +
                 options);
        QVERIFY(p.attendre_fin(30000));
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
        const std::vector<Point> gga = positions(p.sortie, "GGA");
        const std::vector<Point> gpx = points_gpx(p.chemin("trace.gpx"));
        QVERIFY2(gga.size() >= 3, p.sortie.constData());
        QCOMPARE(gpx.size(), gga.size());
        for (size_t i = 0; i < gga.size(); ++i) {
            QVERIFY2(std::abs(gpx[i].lat - gga[i].lat) < 1.7e-6 && std::abs(gpx[i].lon - gga[i].lon) < 2.4e-6,
                     qPrintable(QStringLiteral("point %1: %2 %3, GGA %4 %5")
                                    .arg(i)
                                    .arg(gpx[i].lat, 0, 'f', 8)
                                    .arg(gpx[i].lon, 0, 'f', 8)
                                    .arg(gga[i].lat, 0, 'f', 8)
                                    .arg(gga[i].lon, 0, 'f', 8)));
        }
    }

    // A burst that sends no fix (the fix-lost fault, or too few satellites) adds no track point.
    void gpx_sans_fix_sans_point_data() {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("fix-lost fault") << QStringList{"--fault-nofix"};
        QTest::newRow("orbits under a mask of 89") << QStringList{"--sky=orbits", "--elevation-mask=89"};
    }
    void gpx_sans_fix_sans_point() {
        QFETCH(QStringList, options);
        Processus_headless p;
        p.lancer(QStringList{"--stdout", "--sentences=GGA,RMC", "--ticks=3", "--record-gpx=trace.gpx"} +
                 options);
        QVERIFY(p.attendre_fin(30000));
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
        QVERIFY2(p.sortie.contains(",V,"), p.sortie.constData()); // RMC says no fix
        QCOMPARE(points_gpx(p.chemin("trace.gpx")).size(), size_t{0});
    }

    // gpsd's fix from GNS alone is one our GNS sent; its GST report is the error's deviations.
    void gpsd_lit_gst_et_gns() {
        if (!Gpsd::disponible())
            SAUTER_OU_ECHOUER("gpsd or gpspipe is not installed (Debian packages gpsd and gpsd-clients)");
        Processus_headless p;
        const quint16 port = port_libre();
        p.lancer({"--stdout", "--standard", "--sky=orbits", "--gnss=GPS,GLONASS,GALILEO,BEIDOU",
                  "--talker=GN", "--noise=5", "--noise-seed=9", "--sentences=GNS,ZDA,GST", "--duration=10",
                  QStringLiteral("--tcp=127.0.0.1:%1").arg(port)});
        QTcpSocket sonde;
        QVERIFY(connecter_quand_il_ecoute(sonde, port));
        sonde.abort();
        Gpsd gpsd([](const QJsonObject& o) { return o["mode"].toInt() >= 2 && o.contains("lat"); });
        QVERIFY(gpsd.demarrer(QStringLiteral("tcp://127.0.0.1:%1").arg(port), p.racine()));
        QVERIFY(p.attendre_fin_en_servant(30000));
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());

        QJsonObject gst;
        std::vector<QJsonObject> tpv;
        for (const QJsonObject& o : gpsd.rapports()) {
            if (o["class"] == QLatin1String("GST"))
                gst = o;
            if (o["class"] == QLatin1String("TPV") && o["mode"].toInt() >= 2 && o.contains("lat"))
                tpv.push_back(o);
        }
        QVERIFY2(!gst.isEmpty() && !tpv.empty(), qPrintable(gpsd.journal()));
        QCOMPARE(gst["lat"].toDouble(), 5.0);
        QCOMPARE(gst["lon"].toDouble(), 5.0);
        QCOMPARE(gst["alt"].toDouble(), 7.5);
        QCOMPARE(gst["major"].toDouble(), 5.0);
        QCOMPARE(gst["minor"].toDouble(), 5.0);
        // The RMS is one we sent, with the HDOP of the GNS of the same time.
        std::map<QByteArray, QByteArray> hdop, rms;
        for (const QByteArray& l : p.sortie.split('\n')) {
            const QList<QByteArray> c = champs(l.trimmed());
            if (c[0] == "$GNGNS") {
                QCOMPARE(c[6], QByteArray("AAAA"));
                hdop[c[1]] = c[8];
            }
            if (c[0] == "$GNGST")
                rms[c[1]] = c[2];
        }
        bool rms_envoye = false;
        for (const auto& [heure, r] : rms) {
            const double h = hdop.at(heure).toDouble();
            rms_envoye = rms_envoye || r.toDouble() == gst["rms"].toDouble();
            // Both written to a tenth.
            QVERIFY(std::abs(r.toDouble() * h - 5 * std::sqrt(2.0)) < 0.051 * (h + r.toDouble()));
        }
        QVERIFY(rms_envoye);
        const std::vector<Point> gns = positions(p.sortie, "GNS");
        bool position_envoyee = false;
        for (const Point& e : gns)
            position_envoyee = position_envoyee || (std::abs(tpv.back()["lat"].toDouble() - e.lat) < 2e-6 &&
                                                    std::abs(tpv.back()["lon"].toDouble() - e.lon) < 2e-6);
        QVERIFY2(position_envoyee, QJsonDocument(tpv.back()).toJson().constData());
    }
};

QTEST_GUILESS_MAIN(Test_bruit_headless)
#include "test_bruit_headless.moc"
