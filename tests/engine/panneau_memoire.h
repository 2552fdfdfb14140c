#pragma once
// The pane as a list of lines.
#include "emission.h"

#include <string>
#include <vector>

class Panneau_memoire : public Panneau_texte {
public:
    int nombre_lignes() const override { return static_cast<int>(lignes.size()); }
    void effacer() override { lignes.clear(); }
    void ajouter_ligne(const std::string& ligne) override { lignes.push_back(ligne); }
    std::string derniere_ligne() const override { return lignes.empty() ? "" : lignes.back(); }
    std::vector<std::string> lignes;
};
