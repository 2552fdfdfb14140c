#pragma once
// The kinds of output besides the serial port, each registered once: its name, its captions,
// its fields in the Outputs dialog, its part of the settings and how to make it. The dialog,
// the status summary and the group of outputs go through this list, in its order.
#include "langue_texte.h"
#include "puits.h"
#include "reglages_sorties.h"

#include <memory>
#include <vector>

// One field of a kind in the Outputs dialog, named "Sorties_<kind>_<name>".
struct Champ_sortie {
    const char* nom;
    Texte_fr_en legende; // the label before it
    int longueur_max;    // 0: any
    QString (*ecrire)(const Reglages_sorties& r);
    // False when `texte` does not read; `r` keeps what it had.
    bool (*lire)(const QString& texte, Reglages_sorties& r);
    // Said when it does not read, "%1" standing for what was typed.
    Texte_fr_en refus;
};

struct Genre_sortie {
    const char* nom;     // "pty": its check box "Sorties_pty", its state "Sorties_pty_etat", ...
    Texte_fr_en legende; // its check box
    std::vector<Champ_sortie> champs;
    Texte_fr_en note; // under its fields; empty for none
    bool (*voulu)(const Reglages_sorties& r);
    void (*vouloir)(Reglages_sorties& r, bool oui);
    // Its settings did not move between `a` and `b`: the output made from `a` stays as it is.
    bool (*meme)(const Reglages_sorties& a, const Reglages_sorties& b);
    std::unique_ptr<Puits> (*fabriquer)(const Reglages_sorties& r);
};

// The virtual port, the TCP server and the UDP sender, in that order.
const std::vector<Genre_sortie>& genres_sorties();
