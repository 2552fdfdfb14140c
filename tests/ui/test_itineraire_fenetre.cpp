// The real window with a route: opened from the File menu's handler, the start fields at its
// first point, the heading fields disabled with the live course, the panel's progress; a file
// refused in a message box with nothing changed.
#include "champ_spin.h"
#include "controle_itineraire.h"
#include "outils_fenetre.h"

#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Written for this test: 800 m north, then east (positions from python3-geographiclib).
const QByteArray route_en_coin =
    "<gpx><rte><name>coin</name><rtept lat=\"45.0\" lon=\"2.0\"/>"
    "<rtept lat=\"45.0072\" lon=\"2.0\"/><rtept lat=\"45.0072\" lon=\"2.03\"/></rte></gpx>";

} // namespace

class Test_itineraire_fenetre : public QObject {
    Q_OBJECT
private slots:
    void route_suivie() {
        Dossier_travail d;
        Pty pty;
        QVERIFY(d.brancher(1, pty, 4800));
        QVERIFY(d.ecrire("coin.gpx", route_en_coin));
        Fenetre_test f;
        f.fenetre->show();
        QVERIFY(f.fenetre->itineraire().ouvrir(d.chemin("coin.gpx")));
        QCOMPARE(f.controle<Champ_spin>("SpinEdit_Lat_degres")->value(), 45);
        QCOMPARE(f.controle<Champ_spin>("SpinEdit_Lat_minutes")->value(), 0);
        QCOMPARE(f.controle<Champ_spin>("SpinEdit_long_degres")->value(), 2);
        QCOMPARE(f.controle<Champ_spin>("SpinEdit_long_s100")->value(), 0);
        QVERIFY(!f.controle<Champ_spin>("SpinEdit_route")->isEnabled());
        QVERIFY(f.controle<QDockWidget>("Panneau_itineraire")->isVisible());
        QVERIFY(f.controle<QAction>("FermerItineraire1")->isEnabled());

        f.controle<Champ_spin>("SpinEdit_V_Horizontale")->setValue(360);
        f.controle<QPushButton>("Button1_Init")->click();
        f.heure = "14:05:19"; // 10 s at 360 km/h: 1000 m, 200 m past the corner
        f.controle<QPushButton>("Button_update")->click();
        QVERIFY2(f.fenetre->trame_courante().find(",4500.4320,N,00200.1521,E,") != std::string::npos,
                 f.fenetre->trame_courante().c_str());
        QCOMPARE(f.controle<Champ_spin>("SpinEdit_route")->value(), 90);
        QCOMPARE(f.controle<Champ_spin>("SpinEdit_Route_10")->value(), 0);
        QCOMPARE(f.controle<QProgressBar>("Progression_itineraire")->value(), 316);
        const QString resume = f.controle<QLabel>("Label_itineraire")->text();
        QVERIFY2(resume.contains("coin") && resume.contains("3 points") && resume.contains("3.165 km") &&
                     resume.contains("1.000 km") && resume.contains("2.165 km"),
                 qPrintable(resume));

        f.controle<QAction>("FermerItineraire1")->trigger();
        QVERIFY(f.controle<Champ_spin>("SpinEdit_route")->isEnabled());
        QVERIFY(!f.controle<QDockWidget>("Panneau_itineraire")->isVisible());
        QVERIFY(!f.fenetre->session().points_itineraire());
    }

    void fichier_refuse() {
        Dossier_travail d;
        QVERIFY(d.ecrire("mauvais.csv", "45,2\n95,2\n"));
        Fenetre_test f;
        f.fenetre->show();
        QString texte;
        QTimer veille;
        connect(&veille, &QTimer::timeout, &veille, [&] {
            if (auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texte = boite->text();
                boite->done(QMessageBox::Ok);
            }
        });
        veille.start(10);
        QVERIFY(!f.fenetre->itineraire().ouvrir(d.chemin("mauvais.csv")));
        QVERIFY2(texte.startsWith(d.chemin("mauvais.csv") + ":2: "), qPrintable(texte));
        QCOMPARE(f.controle<Champ_spin>("SpinEdit_Lat_degres")->value(), 45);
        QCOMPARE(f.controle<Champ_spin>("SpinEdit_Lat_minutes")->value(), 28); // as before
        QVERIFY(f.controle<Champ_spin>("SpinEdit_route")->isEnabled());
        QVERIFY(!f.controle<QDockWidget>("Panneau_itineraire")->isVisible());
        QVERIFY(!f.fenetre->session().points_itineraire());
    }
};

QTEST_MAIN(Test_itineraire_fenetre)
#include "test_itineraire_fenetre.moc"
