#pragma once
#include <QString>

#include <functional>

// The folder every file of a run is opened in (RS232.cfg, simu_gps.ini, mesure.txt, the COMn links).
struct Choix_dossier {
    QString chemin;
    bool repli = false; // the current folder could not serve, the per-user one is used
    QString courant;    // the folder the program was started in
};

// The line that says the per-user folder is in use, in the language of the texts.
QString texte_repli(const Choix_dossier& choix);

// True when a file can really be created in the folder (tried, then removed): permission bits
// say nothing of read-only mounts, immutable folders or a root-squashed share.
bool dossier_inscriptible(const QString& chemin);

// Folders never used as the working folder, even by root who may write them: `/` and the
// folder the program is installed in.
bool dossier_exclu(const QString& chemin);

// The current folder when it can be written and is not excluded; otherwise `repli`, created
// when missing. When neither can serve the current folder stays, so the failure shows where it
// always did.
Choix_dossier choisir_dossier_travail(const QString& courant, const QString& repli,
                                      const std::function<bool(const QString&)>& inscriptible);

// Chooses between the current folder and the per-user data folder, and makes the choice the
// current folder. The application name must be set first: it names the per-user folder.
Choix_dossier entrer_dossier_travail();
