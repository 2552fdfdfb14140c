#pragma once
// simu_gps.ini in the working folder: the output options and the outputs besides the serial
// port, kept from one run to the next.
#include "options.h"
#include "reglages_sorties.h"

#include <QString>

#include <functional>

class QSettings;

struct Lecture_ini {
    Options_sortie options;
    // Empty when the file was missing or good; otherwise a line for the status bar.
    QString note;
    Reglages_sorties sorties;
};

class Fichier_ini {
public:
    explicit Fichier_ini(QString chemin = QStringLiteral("simu_gps.ini"));

    // A missing file gives the defaults silently; an unreadable or malformed one the defaults
    // and a note; an unknown value leaves its option at the default, with a note.
    Lecture_ini lire() const;

    // Writes the key of one option (a name from table_options()) with its value in `options`;
    // the other keys stay as the file holds them. Gives a note when the file cannot be
    // written, or was found damaged by the last lire().
    QString enregistrer(const QString& nom, const Options_sortie& options) const;

    // Writes the [custom] group (the templates, 1=, 2=, ...), with the same rules.
    QString enregistrer_gabarits(const Options_sortie& options) const;

    // Writes the [outputs] keys, with the same rules.
    QString enregistrer_sorties(const Reglages_sorties& sorties) const;

    const QString& chemin() const { return chemin_; }

private:
    // The file as QSettings holds it, when it may be written; nothing for a damaged one.
    bool inscriptible() const;
    // Runs `ecriture` on the file and saves it, when it may be written; false when it could not.
    bool ecrire(const std::function<void(QSettings&)>& ecriture) const;

    QString chemin_;
    mutable bool abime_ = false;
};
