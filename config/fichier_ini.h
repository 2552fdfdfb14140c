#pragma once
// simu_gps.ini in the working folder: the output options kept from one run to the next.
#include "options.h"

#include <QString>

struct Lecture_ini {
    Options_sortie options;
    // Empty when the file was missing or good; otherwise a line for the status bar.
    QString note;
};

class Fichier_ini {
public:
    explicit Fichier_ini(QString chemin = QStringLiteral("simu_gps.ini"));

    // A missing file gives the defaults silently; an unreadable or malformed one the defaults
    // and a note; an unknown value leaves its option at the default, with a note.
    Lecture_ini lire() const;

    // Writes the key of one option (a name from choix_sortie()) with its value in `options`;
    // the other keys stay as the file holds them. Gives a note when the file cannot be
    // written, or was found damaged by the last lire().
    QString enregistrer(const QString& nom, const Options_sortie& options) const;

    const QString& chemin() const { return chemin_; }

private:
    QString chemin_;
    mutable bool abime_ = false;
};
