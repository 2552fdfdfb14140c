// The map and the sky written as PNG by a headless run, without any display, whether it ends by
// itself or on a signal; the map with the route followed, the true path beside the noisy fixes,
// and a replayed log's own positions.
#include "couleurs_vues.h"
#include "processus_headless.h"

#include <QFile>
#include <QImage>
#include <QTest>

#include <csignal>

#include <signal.h>

namespace {

// How many pixels of the picture have exactly this colour.
int pixels_de(const QImage& image, const QColor& couleur) {
    int n = 0;
    const QImage i = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < i.height(); ++y) {
        const auto* ligne = reinterpret_cast<const QRgb*>(i.constScanLine(y));
        for (int x = 0; x < i.width(); ++x)
            n += (ligne[x] & 0xFFFFFF) == (couleur.rgb() & 0xFFFFFF);
    }
    return n;
}

// Written for this test: 800 m north, then east.
const QByteArray route_en_coin =
    "<gpx><rte><name>coin</name><rtept lat=\"45.0\" lon=\"2.0\"/>"
    "<rtept lat=\"45.0072\" lon=\"2.0\"/><rtept lat=\"45.0072\" lon=\"2.03\"/></rte></gpx>";

} // namespace

class Test_images_headless : public QObject {
    Q_OBJECT

private slots:
    void images_a_la_fin_data() {
        QTest::addColumn<int>("signal"); // 0: the run ends after its ticks
        QTest::newRow("fin des séquences") << 0;
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
    }
    void images_a_la_fin() {
        QFETCH(int, signal);
        Processus_headless p;
        QStringList arguments{"--stdout",
                              "--rate=10",
                              "--speed=40",
                              "--heading=60",
                              "--sentences=GGA,GSA,GSV,RMC",
                              "--map-png=carte.png",
                              "--sky-png=ciel.png"};
        if (signal == 0)
            arguments << "--ticks=30";
        p.lancer(arguments);
        if (signal != 0) {
            QVERIFY(p.attendre_lignes(40));
            QCOMPARE(::kill(static_cast<pid_t>(p.processus.processId()), signal), 0);
        }
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());

        const QImage carte(p.chemin("carte.png")), ciel(p.chemin("ciel.png"));
        QVERIFY(carte.width() >= 1200 && carte.height() >= 900);
        QVERIFY(ciel.width() >= 1200 && ciel.height() >= 900);
        // The trail was drawn, and the sky's used GPS satellites (filled discs, full bars).
        QVERIFY(pixels_de(carte, couleurs_vues::trace) > 500);
        QVERIFY(pixels_de(ciel, couleurs_vues::constellation(Constellation_lue::gps)) > 2000);
    }

    void carte_des_sources_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("route");
        QTest::addColumn<bool>("bruit"); // the true path as a line, the fixes sent as dots
        QTest::addColumn<bool>("trace"); // the trail as a line
        const QStringList route{"--route=coin.gpx", "--speed=360", "--rate=10", "--ticks=30"};
        QTest::newRow("route") << route << true << false << true;
        QTest::newRow("route, noise")
            << route + QStringList{"--noise=20", "--noise-seed=7"} << true << true << false;
        // A replayed log draws its own positions (all within 8 cm: under the position's mark); the
        // noise option does not apply to them.
        QTest::newRow("replay, noise") << QStringList{"--replay=melange.nmea", "--speedup=1000", "--noise=20"}
                                       << false << false << false;
    }
    void carte_des_sources() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, route);
        QFETCH(bool, bruit);
        QFETCH(bool, trace);
        Processus_headless p;
        QVERIFY(p.ecrire("coin.gpx", route_en_coin));
        QVERIFY(QFile::copy(QStringLiteral(FIXTURES_REJEU "/melange.nmea"), p.chemin("melange.nmea")));
        p.lancer(QStringList{"--no-ini", "--stdout", "--map-png=carte.png"} + arguments);
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
        const QImage carte(p.chemin("carte.png"));
        QCOMPARE(pixels_de(carte, couleurs_vues::route) > 300, route);
        QCOMPARE(pixels_de(carte, couleurs_vues::depart) > 20, route);
        QCOMPARE(pixels_de(carte, couleurs_vues::arrivee) > 20, route);
        QCOMPARE(pixels_de(carte, couleurs_vues::vraie) > 100, bruit);
        QCOMPARE(pixels_de(carte, couleurs_vues::bruitee) > 20, bruit);
        QCOMPARE(pixels_de(carte, couleurs_vues::trace) > 50, trace);
        QVERIFY(pixels_de(carte, couleurs_vues::position) > 50);
    }

    // A picture that cannot be written: said on stderr with its file, the run fails, the other
    // picture is still written.
    void image_non_ecrite() {
        Processus_headless p;
        p.lancer({"--stdout", "--ticks=2", "--map-png=absent/carte.png", "--sky-png=ciel.png"});
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(1), p.erreurs.constData());
        QVERIFY2(p.erreurs.contains("absent/carte.png"), p.erreurs.constData());
        QVERIFY(!QImage(p.chemin("ciel.png")).isNull());
    }
};

QTEST_GUILESS_MAIN(Test_images_headless)
#include "test_images_headless.moc"
