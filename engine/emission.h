#pragma once
#include <cstdint>
#include <functional>
#include <string>

// The transmit pane as a list of lines.
class Panneau_texte {
public:
    virtual ~Panneau_texte() = default;
    virtual int nombre_lignes() const = 0;
    virtual void effacer() = 0;
    // Adds a line of its own at the end, even after text typed without a line break.
    virtual void ajouter_ligne(const std::string& ligne) = 0;
    virtual std::string derniere_ligne() const = 0;
};

// The send operation of the serial component.
class Port_envoi {
public:
    virtual ~Port_envoi() = default;
    // Returns the count written, 0 when not open, minus the count written on give-up.
    virtual int32_t envoyer(const char* octets, int32_t nombre) = 0;
};

class Journal;

// More than 500 lines: cleared.
void limiter_panneau(Panneau_texte& panneau);

// Hands the line read back (without CR LF) to the outputs other than the serial port.
using Autres_sorties = std::function<void(const std::string& ligne)>;

// Pane, then the line read back on the wire, CR, LF, then the other outputs, then the log
// (which may throw Erreur_es).
void emettre_trame(const std::string& trame_courante, Panneau_texte& panneau, Port_envoi& port,
                   Journal& journal, const Autres_sorties& autres = {});
