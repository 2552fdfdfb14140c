#pragma once
// A tick's outputs recorded in memory, and a clock that reads a settable text.
#include "cases_trames.h"
#include "horloge.h"
#include "tick.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

class Sortie_factice : public Sortie_tick {
public:
    void afficher(Affichage label, const std::string& texte) override {
        labels[label] = texte;
        ordre.push_back(label);
    }
    void limiter_panneau() override {
        ++limites;
        evenements.push_back("limite");
    }
    void emettre(const std::string& trame_courante) override {
        evenements.push_back("emise " + trame_courante.substr(0, 6));
        emises.push_back(trame_courante);
        if (echec_a_l_emission == static_cast<int>(emises.size())) {
            throw std::runtime_error("Fichier introuvable");
        }
    }

    std::map<Affichage, std::string> labels;
    std::vector<Affichage> ordre;
    std::vector<std::string> evenements;
    std::vector<std::string> emises;
    bool cochees[3] = {true, true, true}; // GGA, VTG, RMC: see avec_cases
    int limites = 0;
    // The emission with this number (from 1) throws after it is recorded; 0 never.
    int echec_a_l_emission = 0;
};

struct Horloge_fixe {
    std::string texte = "14:05:09";
    Horloge horloge() {
        return [this] { return texte; };
    }
};
