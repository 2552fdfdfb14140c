#pragma once
#include <QString>

#include <functional>

// The folder every file of a run is opened in (RS232.cfg, simu_gps.ini, mesure.txt, the COMn links).
struct Choix_dossier {
    QString chemin;
    bool repli = false; // the current folder could not be written, the per-user one is used
};

// True when a file can really be created in the folder (tried, then removed): permission bits
// say nothing of read-only mounts, immutable folders or a root-squashed share.
bool dossier_inscriptible(const QString& chemin);

// The current folder when it can be written; otherwise `repli`, created when missing. When
// neither can be written the current folder stays, so the failure shows where it always did.
Choix_dossier choisir_dossier_travail(const QString& courant, const QString& repli,
                                      const std::function<bool(const QString&)>& inscriptible);

// Chooses between the current folder and the per-user data folder, and makes the choice the
// current folder. The application name must be set first: it names the per-user folder.
Choix_dossier entrer_dossier_travail();
