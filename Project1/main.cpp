#include "arret_signal.h"
#include "commande_rejeu.h"
#include "dossier_travail.h"
#include "fichier_ini.h"
#include "icone.h"
#include "images_headless.h"
#include "langue_texte.h"
#include "ligne_commande.h"
#include "mmvinfo.h"
#include "reglages_fenetre.h"
#include "sans_fenetre.h"
#include "scenario.h"
#include "scenario_fenetre.h"
#include "simulateur_gps.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <optional>
#include <utility>

int main(int argc, char* argv[]) {
    // Help, refusals and the headless texts speak the locale's language; the window then sets
    // its own from its language buttons.
    choisir_langue_des_textes(langue_du_lieu());
    // Read before any application object, so help, version and refusals need no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const Resultat_ligne ligne = analyser_ligne_commande(arguments);
    switch (ligne.issue) {
    case Resultat_ligne::Issue::aide:
    case Resultat_ligne::Issue::version:
        std::fputs(ligne.texte.toLocal8Bit().constData(), stdout);
        return 0;
    case Resultat_ligne::Issue::refus: {
        const QString programme = QFileInfo(arguments.value(0, QStringLiteral("Project1"))).fileName();
        std::fputs((programme + QStringLiteral(": ") + ligne.texte + '\n').toLocal8Bit().constData(), stderr);
        return code_refus;
    }
    case Resultat_ligne::Issue::lancer:
        break;
    }
    const Reglages& reglages = ligne.reglages;

    // A log past the file size limit (ulimit -f) fails its write with EFBIG, which the log
    // handles (cut back, error shown), rather than killing the program mid-line.
    std::signal(SIGXFSZ, SIG_IGN);

    // Names the per-user data folder, whatever the executable is called.
    QCoreApplication::setApplicationName(QStringLiteral(SIMU_NOM_PROGRAMME));
    // Before any file is opened: every file of the run comes from this one folder.
    const Choix_dossier dossier = entrer_dossier_travail();
    if (dossier.repli)
        std::fputs((texte_repli(dossier) + '\n').toLocal8Bit().constData(), stderr);

    // Written from what the command line, the scenario and simu_gps.ini hold; nothing is sent.
    if (!reglages.sauver_scenario.isEmpty()) {
        if (const auto e = enregistrer_scenario(reglages, QStringLiteral("simu_gps.ini"))) {
            std::fputs((*e + '\n').toLocal8Bit().constData(), stderr);
            return 1;
        }
        return 0;
    }

    // No application object with widgets on this path: it runs without any display.
    if (reglages.sans_fenetre.actif)
        return lancer_sans_fenetre(argc, argv, reglages, vues_headless(reglages));

    QApplication application(argc, argv);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(SIMU_ID_APPLI));
    QApplication::setWindowIcon(icone_programme());

    Tsimu_gps::Dependances dependances;
    if (!reglages.chemin_journal.isEmpty())
        dependances.chemin_journal = QFile::encodeName(reglages.chemin_journal).toStdString();
    // A signal quits as the menu does, so that the window closes the port and removes its lock.
    // Caught from before the window exists (it creates the log): one that comes during start-up
    // is handled once the event loop runs, when the window is there.
    Tsimu_gps* fenetre = nullptr;
    Arret_signal arret([&fenetre] {
        if (fenetre)
            fenetre->SORTIR();
    });
    Tsimu_gps simu_gps({}, std::move(dependances));
    fenetre = &simu_gps;
    // Created hidden right after the window; shown modally from the help menu.
    auto* info = new Tinfo(&simu_gps);
    simu_gps.definir_info(info);

    // simu_gps.ini of the working folder; what the command line set wins for this run only.
    brancher_fichier_ini(simu_gps, Fichier_ini(), reglages);
    appliquer_reglages(simu_gps, reglages);
    if (!reglages.sans_ini)
        simu_gps.scenario().definir_fichier_recents(Fichier_ini().chemin());
    // Its settings are in place already, under those of the command line.
    if (!reglages.chemin_scenario.isEmpty())
        simu_gps.scenario().adopter(reglages.chemin_scenario, reglages.chronologie);
    if (dossier.repli)
        ajouter_note(simu_gps, texte_repli(dossier));

    simu_gps.showMaximized();
    if (reglages.demarrer)
        QTimer::singleShot(0, &simu_gps, [&simu_gps] { simu_gps.valider_sans_attendre(); });
    if (!reglages.rejeu.isEmpty())
        QTimer::singleShot(0, &simu_gps, [&simu_gps, &reglages] {
            simu_gps.rejeu().rejouer(reglages.rejeu, reglages.rejeu_depuis_ms);
        });
    return application.exec();
}
