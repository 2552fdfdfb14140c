#pragma once
#include "langue_texte.h"

#include <QString>

#include <array>

class QWidget;

// One switchable caption: the control's name and its French and English texts.
struct Legende {
    const char* controle;
    const char* francais;
    const char* anglais;
};

// In the order they are written.
extern const std::array<Legende, 19> legendes;

// Captions added since: the Options menu and its entries ("Option_" and the option's name,
// then the Outputs dialog's "Sorties1"), the Receiver dialog's button.
extern const std::array<Legende, 8> legendes_options;
// The row of a control of that table; the first row when there is none.
const Legende& legende_options(const char* controle);
// The Outputs dialog's own captions (each kind of output brings its own); the dialog itself
// under the name "Sorties".
extern const std::array<Legende, 4> legendes_sorties;

// Index of the language radio group: 1 is English, anything else French.
Langue langue_du_choix(int index);

// Writes one column of the table into the window's controls, row by row.
void appliquer_langue(QWidget& fenetre, Langue langue);

// The same for the Outputs dialog, its title included.
void appliquer_langue_sorties(QWidget& dialogue, Langue langue);
