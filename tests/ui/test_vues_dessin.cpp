// The map and the sky drawn off screen: pixels where independent geometry puts them, the
// sentences read as a listener would, the trail bounded.
#include "couleurs_vues.h"
#include "dessin_carte.h"
#include "dessin_ciel.h"
#include "vues_rafale.h"
#include "widget_carte.h"

#include <QPainter>
#include <QTest>

#include <cmath>
#include <numbers>

namespace {

constexpr double a_wgs84 = 6378137.0, f_wgs84 = 1 / 298.257223563;

// Metres per degree of latitude (meridian radius) and of longitude (prime vertical radius times
// the cosine) at `lat`, from the ellipsoid's closed forms.
double m_lat(double lat) {
    const double e2 = f_wgs84 * (2 - f_wgs84), s = std::sin(lat * std::numbers::pi / 180);
    return a_wgs84 * (1 - e2) / std::pow(1 - e2 * s * s, 1.5) * std::numbers::pi / 180;
}
double m_lon(double lat) {
    const double e2 = f_wgs84 * (2 - f_wgs84), p = lat * std::numbers::pi / 180;
    return a_wgs84 * std::cos(p) / std::sqrt(1 - e2 * std::sin(p) * std::sin(p)) * std::numbers::pi / 180;
}

QColor pixel(const QImage& image, double x, double y) {
    return image.pixelColor(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

QImage dessiner(const Modele_carte& m, const Vue_carte& vue) {
    QImage image(static_cast<int>(vue.largeur()), static_cast<int>(vue.hauteur()), QImage::Format_RGB32);
    QPainter peintre(&image);
    dessiner_carte(peintre, m, vue);
    return image;
}

Fix_lu fix(double lat, double lon) {
    return Fix_lu{{lat, lon}, {}, {}, {}};
}

} // namespace

Q_DECLARE_METATYPE(Constellation_lue)

class Test_vues_dessin : public QObject {
    Q_OBJECT

private slots:
    // Each vertex of a route on its pixel: start, middle and end each in their colour.
    void route_sur_ses_pixels_data() {
        QTest::addColumn<double>("lat0");
        QTest::addColumn<double>("lon0");
        QTest::addColumn<double>("echelle"); // metres per pixel
        QTest::newRow("équateur") << 0.0 << 10.0 << 5.0;
        QTest::newRow("45° N") << 45.47 << 2.09 << 2.0;
        QTest::newRow("70° N") << 70.0 << -20.0 << 20.0;
        QTest::newRow("33° S, ouest") << -33.9 << -70.6 << 0.5;
    }
    void route_sur_ses_pixels() {
        QFETCH(double, lat0);
        QFETCH(double, lon0);
        QFETCH(double, echelle);
        // 300 px east and 200 px north, then 250 px west and 150 px south, of the centre.
        const double dlat = echelle / m_lat(lat0), dlon = echelle / m_lon(lat0);
        const std::vector<std::pair<double, double>> decalages{{300, 200}, {-250, -150}, {100, -300}};
        std::vector<Point_route> route;
        for (const auto& [x, y] : decalages)
            route.push_back({lat0 + y * dlat, lon0 + x * dlon, 0});
        Modele_carte m;
        m.definir_route(route);
        Vue_carte vue(1200, 900);
        vue.centrer({lat0, lon0});
        vue.definir_echelle(echelle);
        const QImage image = dessiner(m, vue);
        const QColor attendues[] = {couleurs_vues::depart, couleurs_vues::route, couleurs_vues::arrivee};
        for (std::size_t i = 0; i < decalages.size(); ++i) {
            const double x = 600 + decalages[i].first, y = 450 - decalages[i].second;
            const Pixel p = vue.projeter({route[i].lat, route[i].lon});
            // The local projection agrees with the ellipsoid's radii to a small part of a pixel
            // (the radii are taken at the centre, so a little more away from it).
            QVERIFY2(std::abs(p.x - x) < 0.05 && std::abs(p.y - y) < 0.5,
                     qPrintable(QStringLiteral("%1,%2 for %3,%4").arg(p.x).arg(p.y).arg(x).arg(y)));
            QCOMPARE(pixel(image, x, y), attendues[i]);
        }
    }

    // Following: the current position at the centre, wherever it goes.
    void position_au_centre_en_suivant() {
        Modele_carte m;
        Widget_carte w(m);
        w.resize(800, 600);
        for (int i = 0; i < 50; ++i)
            m.ajouter_fix(fix(45 + i * 1e-4, 2 + i * 2e-4));
        QVERIFY(w.suit());
        QCOMPARE(pixel(w.image(), 400, 300), couleurs_vues::position);
        // Far off what was in view: still at the centre, the trail leading off the picture.
        m.ajouter_fix(fix(46, 3));
        const QImage image = w.image();
        QCOMPARE(pixel(image, 400, 300), couleurs_vues::position);
        QVERIFY(image.pixelColor(300, 300) != couleurs_vues::position);
    }

    // Fitted, every point of a trail spread over a few kilometres is in the picture, off its
    // margin, and drawn.
    void tout_voir_montre_toute_la_trace() {
        Modele_carte m;
        std::vector<Point_geo> points;
        for (int i = 0; i < 2000; ++i) {
            const double t = i / 2000.0 * 2 * std::numbers::pi;
            points.push_back({-12.3 + 0.03 * std::sin(3 * t), 130.8 + 0.05 * std::cos(t)});
            m.ajouter_fix(fix(points.back().lat, points.back().lon));
        }
        Vue_carte vue(1200, 900);
        vue.ajuster(*m.emprise());
        const QImage image = image_carte(m);
        double gauche = 1e9, droite = -1e9, haut = 1e9, bas = -1e9;
        int dessines = 0;
        for (const Point_geo& g : points) {
            const Pixel p = vue.projeter(g);
            gauche = std::min(gauche, p.x), droite = std::max(droite, p.x);
            haut = std::min(haut, p.y), bas = std::max(bas, p.y);
            dessines += pixel(image, p.x, p.y) == couleurs_vues::trace;
        }
        QVERIFY(gauche >= 79 && droite <= 1121 && haut >= 79 && bas <= 821);
        // The span fills the picture one way, less its margins.
        QVERIFY(droite - gauche > 1020 || bas - haut > 720);
        // All but those under the position's dot, the scale and the arrow, or a corner the
        // drawing cuts by less than a pixel.
        QVERIFY2(dessines > 1800, qPrintable(QString::number(dessines)));
    }

    // With position noise: the true path in its colour, the fixes sent as dots in theirs.
    void bruit_en_deux_couleurs() {
        Modele_carte m;
        for (int i = 0; i < 20; ++i) {
            m.ajouter_position_vraie({45 + i * 1e-4, 2.0});
            m.ajouter_fix(fix(45 + i * 1e-4, 2.0 + 3e-4 * (i % 2 ? 1 : -1)));
        }
        Vue_carte vue(1200, 900);
        vue.ajuster(*m.emprise());
        const QImage image = dessiner(m, vue);
        const Pixel vraie = vue.projeter({45 + 10.5e-4, 2.0});
        const Pixel bruitee = vue.projeter({45 + 4e-4, 2.0 - 3e-4});
        QCOMPARE(pixel(image, vraie.x, vraie.y), couleurs_vues::vraie);
        QCOMPARE(pixel(image, bruitee.x, bruitee.y), couleurs_vues::bruitee);
    }

    // Zooming about a pixel keeps the place under it.
    void zoom_autour_du_pointeur() {
        Vue_carte vue(1000, 800);
        vue.centrer({48.85, 2.35});
        vue.definir_echelle(10);
        const Point_geo avant = vue.inverser({130, 700});
        vue.zoomer(2, {130, 700});
        QCOMPARE(vue.echelle(), 5.0);
        const Pixel apres = vue.projeter(avant);
        QVERIFY2(std::abs(apres.x - 130) < 0.01 && std::abs(apres.y - 700) < 0.01,
                 qPrintable(QStringLiteral("%1,%2").arg(apres.x).arg(apres.y)));
    }

    // Zenith at the centre, the horizon on the plot's edge, north up and east right.
    void satellite_a_sa_place_data() {
        QTest::addColumn<double>("elevation");
        QTest::addColumn<double>("azimut");
        QTest::addColumn<double>("dx"); // in radii, from the centre
        QTest::addColumn<double>("dy");
        QTest::addColumn<Constellation_lue>("systeme");
        QTest::newRow("zénith") << 90.0 << 123.0 << 0.0 << 0.0 << Constellation_lue::gps;
        QTest::newRow("est, horizon") << 0.0 << 90.0 << 1.0 << 0.0 << Constellation_lue::galileo;
        QTest::newRow("sud, horizon") << 0.0 << 180.0 << 0.0 << 1.0 << Constellation_lue::glonass;
        QTest::newRow("nord, 30°") << 30.0 << 0.0 << 0.0 << -2.0 / 3 << Constellation_lue::beidou;
        QTest::newRow("sud-ouest, 45°")
            << 45.0 << 225.0 << -0.5 * std::sqrt(0.5) << 0.5 * std::sqrt(0.5) << Constellation_lue::gps;
    }
    void satellite_a_sa_place() {
        QFETCH(double, elevation);
        QFETCH(double, azimut);
        QFETCH(double, dx);
        QFETCH(double, dy);
        QFETCH(Constellation_lue, systeme);
        Modele_ciel ciel;
        ciel.definir({Satellite_lu{systeme, 7, elevation, azimut, 40, true}});
        const QImage image = image_ciel(ciel);
        const Disposition_ciel d = disposer_ciel(1200, 900);
        // The plot fills the upper part of the picture, centred across it.
        QCOMPARE(d.centre.x(), 600.0);
        QVERIFY(d.rayon > 250);
        const double x = d.centre.x() + dx * d.rayon, y = d.centre.y() + dy * d.rayon;
        QCOMPARE(pixel(image, x, y), couleurs_vues::constellation(systeme));
    }

    // The burst's sentences as sent: any talker, invalid fixes left out, the sky's used
    // satellites from GSA.
    void lecture_des_trames_data() {
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<bool>("fix");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<int>("satellites");
        QTest::addColumn<int>("utilises");
        QTest::newRow("GGA et RMC")
            << QStringList{"$GPGGA,124140.80,4528.2090,N,00205.7086,E,1,04,5.2,0.0,M,12.3,M,,*CS",
                           "$GPRMC,124140.80,A,4528.2090,N,00205.7086,E,21.60,60.0,150904,-1.6,E,A*CS"}
            << true << 45 + 28.209 / 60 << 2 + 5.7086 / 60 << -1 << 0;
        QTest::newRow("GN, sud-ouest, somme NMEA")
            << QStringList{"$GNGGA,000000.00,3352.1000,S,07036.0000,W,2,08,1.0,10.0,M,0.0,M,,*5B"} << true
            << -(33 + 52.1 / 60) << -(70 + 36.0 / 60) << -1 << 0;
        QTest::newRow("fix perdu") << QStringList{"$GPGGA,124140.80,,,,,0,00,,,M,,M,,*CS",
                                                  "$GPRMC,124140.80,V,,,,,,,150904,,,N*CS"}
                                   << false << 0.0 << 0.0 << -1 << 0;
        QTest::newRow("GLL seul") << QStringList{"$GAGLL,4000.0000,N,00100.0000,W,120000.00,A,A*CS"} << true
                                  << 40.0 << -1.0 << -1 << 0;
        QTest::newRow("GSV sur deux trames, GSA, id de signal")
            << QStringList{"$GPGSA,A,3,02,05,,,,,,,,,,,2.0,1.0,1.7*CS",
                           "$GPGSV,2,1,05,02,68,021,45,05,45,158,39,07,21,296,,09,80,073,55,1*CS",
                           "$GPGSV,2,2,05,12,18,211,28,1*CS", "$GLGSV,1,1,01,70,10,300,30*CS",
                           "$GLGSA,A,3,70,,,,,,,,,,,,2.0,1.0,1.7*CS"}
            << false << 0.0 << 0.0 << 6 << 3;
        QTest::newRow("trame illisible ignorée")
            << QStringList{"GPGGA sans dollar", "$GPGGA,1,99999.0,N,00000.0,E,1*CS",
                           "$GPGSV,1,1,01,xx,10,20,30*CS"}
            << false << 0.0 << 0.0 << 0 << 0;
    }
    void lecture_des_trames() {
        QFETCH(QStringList, lignes);
        QFETCH(bool, fix);
        QFETCH(int, satellites);
        QFETCH(int, utilises);
        std::vector<std::string> rafale;
        for (const QString& l : lignes)
            rafale.push_back(l.toStdString());
        const Rafale_lue r = lire_rafale(rafale);
        QCOMPARE(r.fix.has_value(), fix);
        if (fix) {
            QFETCH(double, lat);
            QFETCH(double, lon);
            QVERIFY(std::abs(r.fix->position.lat - lat) < 1e-12 &&
                    std::abs(r.fix->position.lon - lon) < 1e-12);
        }
        QCOMPARE(r.ciel ? static_cast<int>(r.ciel->size()) : -1, satellites);
        if (r.ciel) {
            int n = 0;
            for (const Satellite_lu& s : *r.ciel)
                n += s.utilise;
            QCOMPARE(n, utilises);
        }
    }

    // A day and more at 10 Hz: the last 100,000 fixes whole, the older thinned, the total bounded,
    // the first one kept, the order kept.
    void trace_bornee() {
        Trace_bornee t;
        constexpr int n = 1'000'000;
        for (int i = 0; i < n; ++i)
            t.ajouter({i * 1e-6, 0});
        QCOMPARE(t.recents().size(), std::size_t{100'000});
        QCOMPARE(t.recents().front().lat, (n - 100'000) * 1e-6);
        QVERIFY(t.taille() <= 200'000);
        QVERIFY(t.anciens().size() > 50'000);
        QCOMPARE(t.anciens().front().lat, 0.0);
        double avant = -1;
        bool en_ordre = true;
        t.pour_chaque([&](const Point_geo& p) {
            en_ordre = en_ordre && p.lat > avant;
            avant = p.lat;
        });
        QVERIFY(en_ordre);
    }
};

QTEST_MAIN(Test_vues_dessin)
#include "test_vues_dessin.moc"
