#pragma once
// The recording output, also keeping what the faults let through and the marked lines.
#include "sortie_factice.h"

class Sortie_marquee : public Sortie_factice {
public:
    void emettre(const std::string& trame_courante) override {
        Sortie_factice::emettre(trame_courante);
        fil.push_back(trame_courante);
        lignes.push_back(trame_courante);
    }
    void emettre_defaut(const std::string& octets, bool envoyee, const std::string& ligne) override {
        if (envoyee) {
            fil.push_back(octets);
        }
        lignes.push_back(ligne);
    }

    std::vector<std::string> fil;    // what went on the wire, one entry per sentence
    std::vector<std::string> lignes; // what the pane and the log got
};
