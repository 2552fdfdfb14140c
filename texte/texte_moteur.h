#pragma once
// The engine writes its texts in French only, as the log keeps them ("Disque plein",
// "Saisie numérique incorrecte"...). Where one is shown, it reads in the current language.
#include <QString>

// The English of a known engine text (already decoded) when the current choice is English;
// any other text, or French, comes back as it is.
QString texte_moteur(const QString& francais);
