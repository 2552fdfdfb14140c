#pragma once
// The output options with a closed list of values, shared by the command line, the INI file
// and the Options menu (checked: the second value). Adding one is one row of the table.
#include "langue_texte.h"
#include "options.h"
#include "reglages.h"

#include <QString>
#include <QStringList>

#include <vector>

struct Choix_sortie {
    QString nom;         // "--nom=" on the command line, key "options/nom" in simu_gps.ini
    QStringList valeurs; // accepted texts; the first is the default
    Texte_fr_en aide;    // help line (UTF-8); none: the command line declares it with its own texts
    qsizetype (*lire)(const Options_sortie&);
    void (*poser)(Options_sortie&, qsizetype);
};

const std::vector<Choix_sortie>& choix_sortie();
const Choix_sortie* trouver_choix(const QString& nom);

// The options of this run: the INI file's, with those the command line set in their place.
Options_sortie options_de_la_seance(const Options_sortie& ini, const Reglages& ligne);
