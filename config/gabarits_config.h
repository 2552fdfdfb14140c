#pragma once
// The operator's sentence templates as the command line, simu_gps.ini's [custom] group and the
// Receiver dialog give them: read and checked, with what a refusal or a warning says.
#include "gabarit.h"
#include "options.h"

#include <QString>
#include <QStringList>

#include <variant>

class QSettings;

// The template, or the refusal naming what was typed, the character and the fault.
std::variant<Gabarit, QString> lire_gabarit_texte(const QString& texte);

// Said of a template whose longest sentence can pass NMEA 0183's 82 characters; empty otherwise.
QString avertissement_gabarit(const Gabarit& g);

// The templates as typed, one a line, and back (every one checked, all or none).
QString texte_gabarits(const std::vector<Gabarit>& gabarits);
bool poser_gabarits(std::vector<Gabarit>& gabarits, const QString& texte);

// The [custom] group: keys 1, 2, ... in their numbers' order. A template refused is left out,
// and comes back as "[custom] key: refusal".
QStringList lire_gabarits_ini(const QSettings& ini, std::vector<Gabarit>& gabarits);
void ecrire_gabarits_ini(QSettings& ini, const std::vector<Gabarit>& gabarits);
