#pragma once
// The command line, read before any application object exists, so that help, version and
// refusals need no display.
#include "reglages.h"

#include <QString>
#include <QStringList>

struct Resultat_ligne {
    enum class Issue { lancer, aide, version, refus };
    Issue issue = Issue::lancer;
    Reglages reglages;
    // Help or version text for stdout, or the one-line refusal for stderr.
    QString texte;
};

// The first element is the program's name, as in argv.
Resultat_ligne analyser_ligne_commande(const QStringList& arguments);

// Exit code of a refused command line.
inline constexpr int code_refus = 2;
