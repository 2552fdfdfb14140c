#pragma once
// The outputs as the command line and simu_gps.ini give them: --pty[=PATH], --tcp[=[ADDR:]PORT],
// --udp=HOST:PORT, and the keys of the file's [outputs] group (rows of the table of options).
#include "reglages_sorties.h"

#include <QString>
#include <QStringList>

#include <optional>

class QSettings;
struct Option;

// QCommandLineParser has no option whose value may be left out: a bare --pty or --tcp becomes
// the same option with its default value. Nothing after "--" is touched.
QStringList completer_options_sorties(QStringList arguments);

// What the command line asked for: each output it names is on, with that value, in place of
// what simu_gps.ini says; the others stay as the file has them.
struct Sorties_demandees {
    std::optional<QString> pty;
    std::optional<Adresse_port> tcp;
    std::optional<Adresse_port> udp;
    std::optional<Blocs_udp> blocs_udp;

    bool vide() const { return !pty && !tcp && !udp && !blocs_udp; }
    Reglages_sorties sur(Reglages_sorties base) const;
    bool operator==(const Sorties_demandees&) const = default;
};

// The value of --pty, --tcp or --udp; false when the value is refused.
bool lire_option_sortie(const QString& nom, const QString& valeur, Sorties_demandees& d);

// The [outputs] keys of a settings file; a key with a value that does not read leaves its
// setting as it is and comes back as "key=value".
QStringList lire_sorties_ini(const QSettings& ini, Reglages_sorties& r);
// The same for the key of one row of the table, when the file holds it.
void lire_cle_sortie(const Option& o, const QSettings& ini, Reglages_sorties& r, QStringList& refusees);
void ecrire_sorties_ini(QSettings& ini, const Reglages_sorties& r);
