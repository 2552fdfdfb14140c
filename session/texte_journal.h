#pragma once
// What the operator reads when the log stops being written and when it is written again, in
// the language of the program's texts.
#include "journal.h"

#include <QString>

// "mesure.txt : écriture impossible (errno 27 : fichier trop volumineux) ; les sorties
// continuent" / "mesure.txt: cannot write (errno 27: file too large); the outputs go on", and
// the text of the resumption with the count of lines lost.
QString texte_etat_journal(const QString& fichier, const Etat_journal& etat);
