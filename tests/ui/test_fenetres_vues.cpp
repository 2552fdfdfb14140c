// The View menu's map and sky windows over the real main window: fed by the bursts sent, with
// the route followed and the true path under position noise, driven by the mouse and the keys,
// exported, in both languages, their place kept.
#include "champ_spin.h"
#include "controle_itineraire.h"
#include "couleurs_vues.h"
#include "fenetres_vues.h"
#include "fichier_ini.h"
#include "minuterie_precise_factice.h"
#include "outils_fenetre.h"
#include "reglages_fenetre.h"
#include "vues_fenetre.h"
#include "widget_carte.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Written for this test: 800 m north, then east.
const QByteArray route_en_coin =
    "<gpx><rte><name>coin</name><rtept lat=\"45.0\" lon=\"2.0\"/>"
    "<rtept lat=\"45.0072\" lon=\"2.0\"/><rtept lat=\"45.0072\" lon=\"2.03\"/></rte></gpx>";

// Metres between two close points, on a sphere of the Earth's mean radius (enough to tell a
// centimetre from ten metres).
double metres(Point_geo a, Point_geo b) {
    const double rad = std::numbers::pi / 180, r = 6371000;
    const double est = (b.lon - a.lon) * rad * std::cos((a.lat + b.lat) / 2 * rad) * r;
    return std::hypot(est, (b.lat - a.lat) * rad * r);
}

std::vector<Point_geo> points(const Trace_bornee& t) {
    std::vector<Point_geo> v;
    t.pour_chaque([&v](const Point_geo& p) { v.push_back(p); });
    return v;
}

struct Fenetre_vues : Fenetre_validee {
    Vues_fenetre& vues() { return f.fenetre->vues(); }
    Widget_carte& carte() { return vues().fenetre_carte().carte(); }
    void ouvrir_carte() {
        f.controle<QAction>("Carte1")->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(&vues().fenetre_carte()));
    }
};

void molette(QWidget& w, QPointF ou, int crans) {
    QWheelEvent e(ou, w.mapToGlobal(ou), QPoint(), QPoint(0, 120 * crans), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &e);
}

void souris(QWidget& w, QEvent::Type type, QPointF ou, Qt::MouseButtons boutons) {
    QMouseEvent e(type, ou, w.mapToGlobal(ou), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  boutons, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

double ecart(const Vue_carte& v, Point_geo g, QPointF p) {
    const Pixel x = v.projeter(g);
    return std::hypot(x.x - p.x(), x.y - p.y());
}

} // namespace

class Test_fenetres_vues : public QObject {
    Q_OBJECT
private slots:
    // The map follows the manual bursts; the window is not modal and the main one goes on.
    void carte_suit_les_rafales() {
        Fenetre_vues v;
        v.ouvrir_carte();
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(v.f.fenetre->menuBar()->actions()[2]->menu(), v.f.controle<QMenu>("menu_Affichage"));
        v.tick();
        v.tick();
        QCOMPARE(v.vues().modele_carte().trace().taille(), std::size_t{2});
        QVERIFY(std::abs(v.vues().modele_carte().courant()->position.lat - (45 + 28.2066 / 60)) < 1e-9);
        const QImage image = v.carte().grab().toImage();
        QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), couleurs_vues::position);
        QVERIFY(v.f.erreurs.isEmpty());
    }

    // Wheel about the pointer, dragging, keys, the pointer's coordinates, Fit.
    void souris_et_clavier() {
        Fenetre_vues v;
        v.ouvrir_carte();
        Modele_carte& m = v.vues().modele_carte();
        m.definir_route({{45.0, 2.0, 0}, {45.02, 2.03, 0}, {45.05, 2.01, 0}});
        m.ajouter_fix({{45.0, 2.0}, {}, {}, {}});
        Widget_carte& c = v.carte();
        auto* suivre = v.f.fenetre->findChild<QCheckBox*>("Suivre");
        QVERIFY(suivre->isChecked());
        suivre->click();
        QVERIFY(!c.suit());
        c.repaint();

        const QPointF ici(100, 80);
        const Point_geo sous = c.vue().inverser({ici.x(), ici.y()});
        const double echelle = c.vue().echelle();
        molette(c, ici, 2);
        QVERIFY(c.vue().echelle() < echelle / 1.5);
        QVERIFY(ecart(c.vue(), sous, ici) < 0.01);

        // Dragging by (40, -30): the place under the press is under the release.
        const QPointF debut(300, 200), fin(340, 170);
        const Point_geo prise = c.vue().inverser({debut.x(), debut.y()});
        souris(c, QEvent::MouseButtonPress, debut, Qt::LeftButton);
        souris(c, QEvent::MouseMove, fin, Qt::LeftButton);
        souris(c, QEvent::MouseButtonRelease, fin, Qt::NoButton);
        QVERIFY(ecart(c.vue(), prise, fin) < 0.5);
        QVERIFY(v.f.fenetre->findChild<QLabel*>("Pointeur")->text().contains("N"));

        c.setFocus();
        const double avant = c.vue().echelle();
        QTest::keyClick(&c, Qt::Key_Plus);
        QCOMPARE(c.vue().echelle(), avant / 1.25);
        QTest::keyClick(&c, Qt::Key_Minus);
        QCOMPARE(c.vue().echelle(), avant);
        const Point_geo centre = c.vue().centre();
        QTest::keyClick(&c, Qt::Key_Right);
        QVERIFY(c.vue().centre().lon > centre.lon);
        QTest::keyClick(&c, Qt::Key_Up);
        QVERIFY(c.vue().centre().lat > centre.lat);

        v.f.fenetre->findChild<QPushButton*>("Tout_voir")->click();
        for (const Point_route& p : m.route()) {
            const Pixel x = c.vue().projeter({p.lat, p.lon});
            QVERIFY(x.x > 0 && x.x < c.width() && x.y > 0 && x.y < c.height());
        }
        // Following again brings the position to the centre.
        suivre->click();
        c.repaint();
        QVERIFY(ecart(c.vue(), m.courant()->position, QPointF(c.width() / 2.0, c.height() / 2.0)) < 0.5);
    }

    // The route, opened from the File menu or named by the options (simu_gps.ini, the command
    // line), is on the map at its projected pixels; closed, it is gone.
    void route_sur_la_carte_data() {
        QTest::addColumn<bool>("des_options");
        QTest::newRow("File menu") << false;
        QTest::newRow("options") << true;
    }
    void route_sur_la_carte() {
        QFETCH(bool, des_options);
        Fenetre_vues v;
        QVERIFY(v.dossier.ecrire("coin.gpx", route_en_coin));
        if (des_options) {
            Options_sortie o = v.f.fenetre->options();
            o.itineraire.fichier = QFile::encodeName(v.dossier.chemin("coin.gpx")).toStdString();
            v.f.fenetre->definir_options(o);
        } else {
            QVERIFY(v.f.fenetre->itineraire().ouvrir(v.dossier.chemin("coin.gpx")));
        }
        const std::vector<Point_route>& route = v.vues().modele_carte().route();
        QCOMPARE(route.size(), std::size_t{3});
        QCOMPARE(route[1].lat, 45.0072);
        QCOMPARE(route[2].lon, 2.03);
        v.ouvrir_carte();
        v.f.fenetre->findChild<QCheckBox*>("Suivre")->setChecked(false);
        v.f.fenetre->findChild<QPushButton*>("Tout_voir")->click();
        const QImage image = v.carte().grab().toImage();
        // The middle of each leg, its ends being start and end marks.
        for (const auto& [a, b] : {std::pair{route[0], route[1]}, std::pair{route[1], route[2]}}) {
            const Pixel x = v.carte().vue().projeter({(a.lat + b.lat) / 2, (a.lon + b.lon) / 2});
            bool trouve = false;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    trouve |= image.pixelColor(static_cast<int>(x.x) + dx, static_cast<int>(x.y) + dy) ==
                              couleurs_vues::route;
            QVERIFY2(trouve, qPrintable(QStringLiteral("%1,%2").arg(x.x).arg(x.y)));
        }
        if (des_options) {
            Options_sortie o = v.f.fenetre->options();
            o.itineraire.fichier.clear();
            v.f.fenetre->definir_options(o);
        } else {
            v.f.controle<QAction>("FermerItineraire1")->trigger();
        }
        QVERIFY(v.vues().modele_carte().route().empty());
        QVERIFY(v.f.erreurs.isEmpty());
    }

    // At 10 Hz, each burst composed before its slot: the true point drawn for a burst is that
    // burst's, a few centimetres from its fix, not the next one's ten metres on. Without noise
    // there is no true path.
    void position_vraie_a_la_cadence_data() {
        QTest::addColumn<double>("bruit_m");
        QTest::newRow("noise") << 0.01;
        QTest::newRow("no noise") << 0.0;
    }
    void position_vraie_a_la_cadence() {
        QFETCH(double, bruit_m);
        Fenetre_vues v;
        QVERIFY(v.dossier.ecrire("coin.gpx", route_en_coin));
        QVERIFY(v.f.fenetre->itineraire().ouvrir(v.dossier.chemin("coin.gpx")));
        v.f.controle<Champ_spin>("SpinEdit_V_Horizontale")->setValue(360); // 10 m a burst
        auto m = std::make_unique<Minuterie_precise_factice>();
        Minuterie_precise_factice* precise = m.get();
        precise->maintenant = a_us(14, 5, 9, 950);
        precise->d_avance = true;
        Session& session = v.f.fenetre->session();
        session.definir_minuterie_precise(std::move(m));
        session.definir_horloge_precise([precise] { return precise->instant(); });
        session.definir_horloge_a_l_instant(&Minuterie_precise_factice::instant_a);
        Options_sortie o = v.f.fenetre->options();
        o.cadence = 10;
        o.ciel.bruit_m = bruit_m;
        o.ciel.bruit_graine = 3;
        v.f.fenetre->definir_options(o);
        v.f.controle<QPushButton>("Button1_Init")->click();
        v.vues().modele_carte().effacer();
        for (int i = 0; i < 8; ++i)
            precise->declencher();
        const std::vector<Point_geo> fixes = points(v.vues().modele_carte().trace());
        const std::vector<Point_geo> vraies = points(v.vues().modele_carte().vraie());
        QCOMPARE(fixes.size(), std::size_t{8});
        if (bruit_m == 0) {
            QVERIFY(vraies.empty());
            return;
        }
        QCOMPARE(vraies.size(), fixes.size());
        for (std::size_t i = 0; i < fixes.size(); ++i) {
            QVERIFY2(metres(fixes[i], vraies[i]) < 0.5,
                     qPrintable(QString::number(metres(fixes[i], vraies[i]))));
            if (i + 1 < fixes.size())
                QVERIFY(metres(fixes[i], vraies[i + 1]) > 5);
        }
        QVERIFY(v.f.erreurs.isEmpty());
    }

    // "Export image…" writes what is shown; a folder that does not exist is named in the error.
    void export_png() {
        Fenetre_vues v;
        v.ouvrir_carte();
        v.tick();
        const QString chemin = v.dossier.chemin("vue.png");
        QVERIFY(!v.vues().fenetre_carte().exporter(chemin));
        const QImage image(chemin);
        QCOMPARE(image.size(), v.carte().size());
        const auto echec = v.vues().fenetre_ciel().exporter(v.dossier.chemin("absent/ciel.png"));
        QVERIFY(echec && echec->contains("absent/ciel.png"));
    }

    void langue_anglaise() {
        Fenetre_vues v;
        QTest::mouseClick(v.f.controle<QButtonGroup>("RadioGroup_language")->button(1), Qt::LeftButton);
        QCOMPARE(v.f.controle<QMenu>("menu_Affichage")->title(), "&View");
        QCOMPARE(v.f.controle<QAction>("Carte1")->text(), "&Map");
        QCOMPARE(v.f.controle<QAction>("Ciel1")->text(), "&Sky");
        QCOMPARE(v.vues().fenetre_carte().windowTitle(), "Map");
        QCOMPARE(v.vues().fenetre_ciel().windowTitle(), "Sky");
        QCOMPARE(v.f.controle<QCheckBox>("Suivre")->text(), "Follow");
        QCOMPARE(v.f.controle<QPushButton>("Tout_voir")->text(), "Fit");
        QCOMPARE(v.vues().fenetre_carte().findChild<QPushButton*>("Exporter")->text(), "Export image…");
    }

    // Size and place in simu_gps.ini, back at the next opening; nothing written with --no-ini.
    void place_gardee() {
        Dossier_travail dossier;
        const QString ini = dossier.chemin("simu_gps.ini");
        QRect place;
        {
            Fenetre_test f;
            brancher_fichier_ini(*f.fenetre, Fichier_ini(ini), Reglages{});
            f.controle<QAction>("Ciel1")->trigger();
            Fenetre_ciel& ciel = f.fenetre->vues().fenetre_ciel();
            ciel.setGeometry(120, 140, 520, 610);
            place = ciel.geometry();
            ciel.close();
        }
        QVERIFY(QSettings(ini, QSettings::IniFormat).contains("views/sky_geometry"));
        // The options' reading takes the new section without a note.
        QVERIFY(Fichier_ini(ini).lire().note.isEmpty());
        Fenetre_test f;
        brancher_fichier_ini(*f.fenetre, Fichier_ini(ini), Reglages{});
        f.controle<QAction>("Ciel1")->trigger();
        QCOMPARE(f.fenetre->vues().fenetre_ciel().geometry().size(), place.size());

        Reglages sans_ini;
        sans_ini.sans_ini = true;
        const QString autre = dossier.chemin("autre.ini");
        Fenetre_test g;
        brancher_fichier_ini(*g.fenetre, Fichier_ini(autre), sans_ini);
        g.controle<QAction>("Carte1")->trigger();
        g.fenetre->vues().fenetre_carte().close();
        QVERIFY(!QFile::exists(autre));
    }
};

QTEST_MAIN(Test_fenetres_vues)
#include "test_fenetres_vues.moc"
