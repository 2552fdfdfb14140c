#pragma once
// The language of the texts this program writes beyond the window's captions: status bar,
// dialogs, message boxes, stderr, --help. One process-wide choice: the window sets it from its
// language buttons, the command-line face from the locale.
#include <QString>

enum class Langue { francais, anglais };

// French when the locale's messages are French (LC_ALL, else LC_MESSAGES, else LANG begins
// with "fr"), English otherwise (C, POSIX, en_US, unset...).
Langue langue_du_lieu();

// The current choice; French until someone chooses.
Langue langue_des_textes();
void choisir_langue_des_textes(Langue langue);

// One of two UTF-8 texts, as the language asks.
QString en_langue(Langue langue, const char* francais, const char* anglais);
// The same in the current choice.
QString texte_fr_en(const char* francais, const char* anglais);

// A text written once in both languages (a table's help line), read in the current choice.
struct Texte_fr_en {
    const char* francais;
    const char* anglais;
    QString texte() const { return texte_fr_en(francais, anglais); }
};
