#pragma once
// A transmit pane that also keeps the lines of the burst in progress, for whoever reads them
// once the burst has left (the map and sky views): a copy a line, no parsing on the way out.
#include "emission.h"

#include <string>
#include <vector>

class Panneau_releve : public Panneau_texte {
public:
    explicit Panneau_releve(Panneau_texte& dessous) : dessous_(dessous) {}
    int nombre_lignes() const override { return dessous_.nombre_lignes(); }
    void effacer() override { dessous_.effacer(); }
    void ajouter_ligne(const std::string& ligne) override {
        dessous_.ajouter_ligne(ligne);
        if (garder)
            lignes.push_back(ligne);
    }
    std::string derniere_ligne() const override { return dessous_.derniere_ligne(); }
    bool relit_tel_quel(const std::string& ligne) const override { return dessous_.relit_tel_quel(ligne); }

    bool garder = false;             // off: nothing kept
    std::vector<std::string> lignes; // since the last read
private:
    Panneau_texte& dessous_;
};
