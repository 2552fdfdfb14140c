#pragma once
// The receiver options (talker, rate, second alignment, faults, sentences beyond the three),
// shared by the command line and simu_gps.ini; the Receiver dialog edits them. Each is read from
// and written to one text: a flag is "on" or "off" in the file and bare on the command line.
#include "langue_texte.h"
#include "options.h"

#include <QString>

#include <vector>

struct Choix_recepteur {
    QString nom;            // "--nom" on the command line, key "options/nom" in simu_gps.ini
    const char* nom_valeur; // for the help ("GP|GN", "N"); empty for a flag
    Texte_fr_en aide;       // help line (UTF-8)
    QString (*texte)(const Options_sortie&);
    // False when the text is refused; the options are then left as they were.
    bool (*poser)(Options_sortie&, const QString&);
    bool drapeau() const { return nom_valeur[0] == '\0'; }
};

const std::vector<Choix_recepteur>& choix_recepteur();
const Choix_recepteur* trouver_choix_recepteur(const QString& nom);

// False for the faults: they hold for one run only and are never kept in simu_gps.ini.
bool gardee_entre_seances(const Choix_recepteur& c);

// The sentences beyond GGA, VTG and RMC, by name ("GSA", ...); false for another name.
bool poser_trame_gnss(Trames_gnss& t, const QString& nom, bool valeur);
// "GSA,GSV": those on, in their order.
QString texte_trames_gnss(const Trames_gnss& t);
