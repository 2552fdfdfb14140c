#pragma once
#include <QString>

// Control characters shown as \xNN, so that a message quoting outside text stays one line.
QString une_ligne(const QString& texte);
