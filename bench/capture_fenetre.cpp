// Renders the window off screen into PNG files: at start-up, then validated with three sentences
// sent to a pseudo-terminal, for the README and for checking the layout by eye.
// Usage: capture_fenetre <folder for the PNG files>
#include "pty_test.h"
#include "simulateur_gps.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QString sortie = argc > 1 ? QDir(argv[1]).absolutePath() : QDir::currentPath();

    Dossier_travail dossier;
    Pty pty;
    if (!dossier.brancher(1, pty, 4800)) {
        std::fprintf(stderr, "no pseudo-terminal behind COM1\n");
        return 1;
    }

    Tsimu_gps fenetre([] { return std::string("14:05:09"); });
    fenetre.resize(792, 560);
    fenetre.show();
    QApplication::processEvents();
    fenetre.grab().save(sortie + "/fenetre_demarrage.png");

    fenetre.findChild<QPushButton*>("Button1_Init")->click();
    fenetre.findChild<QPushButton*>("Button_update")->click();
    QApplication::processEvents();
    fenetre.grab().save(sortie + "/fenetre_validee.png");

    fenetre.findChild<QRadioButton*>("RadioGroup_language_1")->click();
    QApplication::processEvents();
    fenetre.grab().save(sortie + "/fenetre_anglais.png");

    fenetre.resize(482, 323);
    QApplication::processEvents();
    fenetre.grab().save(sortie + "/fenetre_restauree.png");
    std::printf("PNG files written in %s\n", qPrintable(sortie));
    return 0;
}
