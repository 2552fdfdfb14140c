#pragma once
// The command line, read before any application object exists, so that help, version and
// refusals need no display.
#include "reglages.h"

#include <QString>
#include <QStringList>

#include <optional>

struct Resultat_ligne {
    enum class Issue { lancer, aide, version, refus };
    Issue issue = Issue::lancer;
    Reglages reglages;
    // Help or version text for stdout, or the one-line refusal for stderr.
    QString texte;
};

// The first element is the program's name, as in argv.
Resultat_ligne analyser_ligne_commande(const QStringList& arguments);

struct Option;
// One option given, as the command line reads it: on the options of the run (then it wins over
// the file's), or where its row puts it. A flag gets "on".
std::optional<QString> lire_option_ligne(const Option& o, const QString& valeur, Reglages& r);

// Exit code of a refused command line.
inline constexpr int code_refus = 2;
