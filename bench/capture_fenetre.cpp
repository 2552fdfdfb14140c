// Renders the window off screen into PNG files: at start-up, then validated with three sentences
// sent to a pseudo-terminal, for the README and for checking the layout by eye; restored, then
// maximised on a 1920 x 1080 screen.
// Usage: capture_fenetre <folder for the PNG files>
#include "pty_test.h"
#include "simulateur_gps.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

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
    // The content exactly at its design size (786 x 514): nothing grown, nothing scrolled.
    const QWidget* vue = fenetre.findChild<QScrollArea*>("Defilement")->viewport();
    fenetre.resize(QSize(786, 514) + fenetre.size() - vue->size());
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

    // Maximised on a 1920 x 1080 screen: the panes take the free space.
    fenetre.findChild<QRadioButton*>("RadioGroup_language_0")->click();
    fenetre.resize(1920, 1080);
    QApplication::processEvents();
    fenetre.grab().save(sortie + "/fenetre_agrandie.png");
    std::printf("PNG files written in %s\n", qPrintable(sortie));
    return 0;
}
