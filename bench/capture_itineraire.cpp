// Renders the window following the README's example route off screen into a PNG file: the route
// opened, validated at 14:05:09 at 100 km/h, then one transmission ten minutes later.
// Usage: capture_itineraire <folder for the PNG file> <GPX file>
#include "champ_spin.h"
#include "controle_itineraire.h"
#include "pty_test.h"
#include "simulateur_gps.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>

#include <cstdio>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: capture_itineraire FOLDER GPX\n");
        return 2;
    }
    const QString sortie = QDir(argv[1]).absolutePath();
    const QString route = QDir(argv[2]).absolutePath();

    Dossier_travail dossier;
    Pty pty;
    if (!dossier.brancher(1, pty, 4800)) {
        std::fprintf(stderr, "no pseudo-terminal behind COM1\n");
        return 1;
    }
    std::string heure = "14:05:09";
    Tsimu_gps fenetre([&heure] { return heure; });
    fenetre.resize(800, 640);
    fenetre.show();
    if (!fenetre.itineraire().ouvrir(route))
        return 1;
    fenetre.findChild<Champ_spin*>("SpinEdit_V_Horizontale")->setValue(100);
    fenetre.findChild<QPushButton*>("Button1_Init")->click();
    heure = "14:15:09";
    fenetre.findChild<QPushButton*>("Button_update")->click();
    QApplication::processEvents();
    fenetre.grab().save(sortie + "/fenetre_itineraire.png");
    std::printf("PNG file written in %s\n", qPrintable(sortie));
    return 0;
}
