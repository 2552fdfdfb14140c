#pragma once
// The transmit pane as a list of lines, and its limit: what a tick needs of it.
#include <string>

class Panneau_texte {
public:
    virtual ~Panneau_texte() = default;
    virtual int nombre_lignes() const = 0;
    virtual void effacer() = 0;
    // Adds a line of its own at the end, even after text typed without a line break.
    virtual void ajouter_ligne(const std::string& ligne) = 0;
    virtual std::string derniere_ligne() const = 0;
    // True when derniere_ligne() will give back `ligne` itself once it is added, so that what
    // leaves can be known before the pane has it. By default not known.
    virtual bool relit_tel_quel(const std::string& ligne) const {
        (void)ligne;
        return false;
    }
};

// More than 500 lines: cleared.
void limiter_panneau(Panneau_texte& panneau);
