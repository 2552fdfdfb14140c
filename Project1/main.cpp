#include "arret_signal.h"
#include "dossier_travail.h"
#include "icone.h"
#include "mmvinfo.h"
#include "simulateur_gps.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // Names the per-user data folder, whatever the executable is called.
    QCoreApplication::setApplicationName(QStringLiteral(SIMU_NOM_PROGRAMME));
    // Before any file is opened: every file of the run comes from this one folder.
    entrer_dossier_travail();

    QApplication application(argc, argv);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(SIMU_ID_APPLI));
    QApplication::setWindowIcon(icone_programme());

    Tsimu_gps simu_gps;
    // Created hidden right after the window; shown modally from the help menu.
    auto* info = new Tinfo(&simu_gps);
    simu_gps.definir_info(info);
    // A signal quits as the menu does, so that the window closes the port and removes its lock.
    Arret_signal arret([&simu_gps] { simu_gps.SORTIR(); });

    simu_gps.showMaximized();
    return application.exec();
}
