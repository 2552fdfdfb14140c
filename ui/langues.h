#pragma once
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

// Captions added since: the Options menu and its entries ("Option_" and the option's name), the
// Receiver dialog's button.
extern const std::array<Legende, 5> legendes_options;
// The row of a control of that table; the first row when there is none.
const Legende& legende_options(const char* controle);

enum class Langue { francais, anglais };

// Index of the language radio group: 1 is English, anything else French.
Langue langue_du_choix(int index);

// Writes one column of the table into the window's controls, row by row.
void appliquer_langue(QWidget& fenetre, Langue langue);
