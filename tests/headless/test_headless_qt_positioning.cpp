// Qt Positioning's NMEA sources as listeners: every sentence with the GN talker from the headless
// program, replayed from a buffer. The satellite source reports the sky our GSV sent and the
// satellites in use of our GSA, the position source our position, and both keep answering once
// the data is over (a sky it cannot place makes the satellite source loop for ever).
#include "processus_headless.h"

#include <QBuffer>
#include <QGeoPositionInfo>
#include <QNmeaPositionInfoSource>
#include <QNmeaSatelliteInfoSource>
#include <QtTest>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace {

// Ends the process when the test is still running after a very long time: a listener looping
// for ever would otherwise hold the suite until its overall timeout.
class Garde {
public:
    Garde()
        : fil_([this] {
              std::unique_lock<std::mutex> verrou(m_);
              if (!cv_.wait_for(verrou, std::chrono::minutes(2), [this] { return fini_; })) {
                  std::fputs("Qt Positioning never came back from our sentences\n", stderr);
                  std::_Exit(3);
              }
          }) {}
    ~Garde() {
        {
            std::lock_guard<std::mutex> verrou(m_);
            fini_ = true;
        }
        cv_.notify_one();
        fil_.join();
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool fini_ = false;
    std::thread fil_;
};

// What our sentences said: each GSV satellite's SNR (-1 when empty), and the PRNs of the GSA.
struct Ciel_envoye {
    std::map<int, int> snr;
    std::set<int> utilises;
};

Ciel_envoye ciel_envoye(const QByteArray& flux) {
    Ciel_envoye c;
    for (const QByteArray& l : flux.split('\n')) {
        const QList<QByteArray> champs = l.left(l.indexOf('*')).split(',');
        if (l.startsWith("$GPGSV")) {
            for (qsizetype i = 4; i + 3 < champs.size(); i += 4)
                c.snr[champs[i].toInt()] = champs[i + 3].isEmpty() ? -1 : champs[i + 3].toInt();
        } else if (l.startsWith("$GNGSA")) {
            c.utilises.clear();
            for (qsizetype i = 3; i < 15 && i < champs.size(); ++i)
                if (!champs[i].isEmpty())
                    c.utilises.insert(champs[i].toInt());
        }
    }
    return c;
}

QByteArray sortie_du_programme(const QStringList& en_plus) {
    Processus_headless p;
    p.lancer(QStringList{"--stdout", "--ticks=3", "--rate=10", "--sentences=GGA,GSA,GSV,VTG,RMC,GLL,ZDA",
                         "--talker=GN", "--checksum=nmea", "--time=utc", "--date=today"} +
             en_plus);
    if (!p.attendre_fin() || !p.fin_normale(0))
        qWarning("%s", p.erreurs.constData());
    return p.sortie;
}

} // namespace

class Test_headless_qt_positioning : public QObject {
    Q_OBJECT

private slots:
    void satellites_en_vue_et_utilises_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("en_vue");
        QTest::addColumn<int>("utilises");
        QTest::newRow("fix") << QStringList{} << 8 << 4;
        QTest::newRow("fix_perdu") << QStringList{"--fault-nofix"} << 8 << 0;
    }

    void satellites_en_vue_et_utilises() {
        QFETCH(QStringList, options);
        QFETCH(int, en_vue);
        QFETCH(int, utilises);
        QByteArray flux = sortie_du_programme(options);
        QVERIFY2(flux.count("$GNGSA") == 3 && flux.contains("$GPGSV"), flux.constData());
        const Ciel_envoye envoye = ciel_envoye(flux);
        QCOMPARE(int(envoye.snr.size()), en_vue);
        QCOMPARE(int(envoye.utilises.size()), utilises);

        const Garde garde;
        QBuffer tampon(&flux);
        QVERIFY(tampon.open(QIODevice::ReadOnly));
        QNmeaSatelliteInfoSource source(QNmeaSatelliteInfoSource::UpdateMode::SimulationMode);
        source.setDevice(&tampon);
        source.setBackendProperty(QNmeaSatelliteInfoSource::SimulationUpdateInterval, 10);
        QList<QGeoSatelliteInfo> vus, dans_le_fix;
        int mises_a_jour = 0;
        connect(&source, &QGeoSatelliteInfoSource::satellitesInViewUpdated, this,
                [&](const QList<QGeoSatelliteInfo>& l) { vus = l, ++mises_a_jour; });
        connect(&source, &QGeoSatelliteInfoSource::satellitesInUseUpdated, this,
                [&](const QList<QGeoSatelliteInfo>& l) { dans_le_fix = l; });
        source.startUpdates();
        QTRY_VERIFY_WITH_TIMEOUT(tampon.atEnd() && mises_a_jour > 0, 30000);
        // Past the end of the data: the source still runs its timer and comes back each time.
        QTest::qWait(200);
        source.stopUpdates();
        QCOMPARE(source.error(), QGeoSatelliteInfoSource::NoError);

        QCOMPARE(int(vus.size()), en_vue);
        for (const QGeoSatelliteInfo& s : vus) {
            const int prn = s.satelliteIdentifier();
            QVERIFY2(envoye.snr.count(prn), qPrintable(QString::number(prn)));
            QCOMPARE(s.satelliteSystem(), QGeoSatelliteInfo::GPS);
            QCOMPARE(s.signalStrength(), envoye.snr.at(prn));
        }
        std::set<int> lus;
        for (const QGeoSatelliteInfo& s : dans_le_fix) {
            QCOMPARE(s.satelliteSystem(), QGeoSatelliteInfo::GPS);
            lus.insert(s.satelliteIdentifier());
        }
        QCOMPARE(lus, envoye.utilises);
    }

    // The position source on the same stream: our position and time at each fix.
    void positions() {
        QByteArray flux = sortie_du_programme({"--lat=33:51:24.48S", "--lon=151:12:36.00E"});
        const Garde garde;
        QBuffer tampon(&flux);
        QVERIFY(tampon.open(QIODevice::ReadOnly));
        QNmeaPositionInfoSource source(QNmeaPositionInfoSource::SimulationMode);
        source.setDevice(&tampon);
        QList<QGeoPositionInfo> positions;
        connect(&source, &QGeoPositionInfoSource::positionUpdated, this,
                [&](const QGeoPositionInfo& p) { positions << p; });
        source.startUpdates();
        // Each fix is given out when the next one's time is read: the last stays pending.
        QTRY_VERIFY_WITH_TIMEOUT(tampon.atEnd() && positions.size() >= 2, 30000);
        QTest::qWait(200);
        source.stopUpdates();
        QCOMPARE(positions.size(), 2);
        std::set<QByteArray> heures_rmc;
        for (const QByteArray& l : flux.split('\n'))
            if (l.startsWith("$GNRMC"))
                heures_rmc.insert(l.mid(7, 9));
        QCOMPARE(int(heures_rmc.size()), 3);
        for (const QGeoPositionInfo& p : positions) {
            QVERIFY(p.isValid());
            const QByteArray heure =
                p.timestamp().toUTC().toString(QStringLiteral("HHmmss.zzz")).toLatin1().chopped(1);
            QVERIFY2(heures_rmc.count(heure), heure.constData());
            QVERIFY2(std::abs(p.coordinate().latitude() + 33.856800) < 2e-6,
                     qPrintable(p.coordinate().toString()));
            QVERIFY2(std::abs(p.coordinate().longitude() - 151.210000) < 2e-6,
                     qPrintable(p.coordinate().toString()));
        }
    }
};

QTEST_GUILESS_MAIN(Test_headless_qt_positioning)
#include "test_headless_qt_positioning.moc"
