#pragma once
// One sentence on its way down, in one pass: the pane (its last line, read back, is what the
// serial line gets), the serial line, the other outputs whatever the serial line did, then the
// log, where a change of the serial line is marked before the sentence. Every sentence is
// logged; a held-back line is neither written nor waited for.
#include "emission.h"
#include "ligne_serie.h"

#include <functional>
#include <string>

class Journal;

// Hands the line (without CR LF) to the outputs besides the serial line; true when one of them
// was open to take it.
using Autres_sorties = std::function<bool(const std::string& ligne)>;

// Where the log marks the serial line's stops and resumptions: the line's follower and its name.
struct Marques_ligne {
    Suivi_ligne& suivi;
    // Asked only for a line that changes.
    const std::function<std::string()>& nom;
};

// The log may throw Erreur_es, after the outputs got the sentence.
Issue_emission emettre_trame(const std::string& trame_courante, Panneau_texte& panneau, Port_envoi& port,
                             Journal& journal, const Autres_sorties& autres = {},
                             const Marques_ligne* marques = nullptr);

// A sentence with a fault injected: the pane and the log get `ligne`, which names the fault; the
// wire and the other outputs get exactly `octets` and CR LF. A dropped sentence (`envoyee`
// false) asks nothing of the line, goes to no output and is logged (sans_port).
Issue_emission emettre_trame_marquee(const std::string& octets, bool envoyee, const std::string& ligne,
                                     Panneau_texte& panneau, Port_envoi& port, Journal& journal,
                                     const Autres_sorties& autres = {},
                                     const Marques_ligne* marques = nullptr);
