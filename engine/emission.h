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

// How the line stands before a sentence goes out.
enum class Etat_ligne {
    ferme,   // never opened: sends do nothing, sentences are still logged
    libre,   // sends go out
    bloquee, // the line has not taken the earlier sentences yet: this one is held back
    perdue,  // the device vanished while open
    sautee,  // a burst the line leaves out by its speed rule
};

// The send operation of the serial component.
class Port_envoi {
public:
    virtual ~Port_envoi() = default;
    // Returns the count written, 0 when not open, minus the count written on give-up.
    virtual int32_t envoyer(const char* octets, int32_t nombre) = 0;
    // Asked before each sentence of `nombre` bytes (terminator included).
    virtual Etat_ligne etat_ligne(int32_t nombre) {
        (void)nombre;
        return Etat_ligne::libre;
    }
    // A new burst: the line takes it whole or not at all; `sautee` when its speed rule leaves
    // it out. Without a call, each sentence is taken whole or not at all.
    virtual void nouvelle_rafale(bool sautee) { (void)sautee; }

    // A give-up left part of a sentence on the wire; the next sentence first ends that line, so
    // that the listener loses only the cut one.
    bool ligne_entamee = false;
};

// What became of one sentence.
enum class Issue_emission {
    envoyee,   // on the wire whole, and logged
    sans_port, // no port open: logged, as ever
    retenue,   // held back: the line still carries earlier ones
    perdue,    // device gone
    sautee,    // left out by the line's speed rule
};

class Journal;

// More than 500 lines: cleared.
void limiter_panneau(Panneau_texte& panneau);

// Hands the line read back (without CR LF) to the outputs other than the serial port; true
// when one of them was open to take it.
using Autres_sorties = std::function<bool(const std::string& ligne)>;

// Told what became of the sentence on the serial line before it is logged, so that a line
// that stops or resumes is marked in the log at that place.
using Avant_journal = std::function<void(Issue_emission issue)>;

// Pane, then the line read back on the wire, CR, LF, then the other outputs, then the log
// (which may throw Erreur_es). Every sentence is logged; a held-back line is neither written
// nor waited for, and the other outputs get the sentence whatever the serial line does.
Issue_emission emettre_trame(const std::string& trame_courante, Panneau_texte& panneau, Port_envoi& port,
                             Journal& journal, const Autres_sorties& autres = {},
                             const Avant_journal& avant_journal = {});

// A sentence with a fault injected: the pane and the log get `ligne`, which names the fault; the
// wire and the other outputs get exactly `octets` and CR LF. A dropped sentence asks nothing
// of the line and is logged (sans_port).
Issue_emission emettre_trame_marquee(const std::string& octets, bool envoyee, const std::string& ligne,
                                     Panneau_texte& panneau, Port_envoi& port, Journal& journal,
                                     const Autres_sorties& autres = {},
                                     const Avant_journal& avant_journal = {});

// Status-bar text when the line's state changes between sentences, empty otherwise
// (Windows-1252: "Port série bloqué", "Port série perdu", "Port série ouvert").
class Suivi_ligne {
public:
    std::string apres(Issue_emission issue);
    // The log's marked line for the same change, for the line named `nom` (Windows-1252:
    // "[sortie COM1 bloquée]", "[sortie COM1 perdue]", "[sortie COM1 reprise]"); call it
    // before apres().
    std::string marque(Issue_emission issue, const std::string& nom) const;

private:
    Issue_emission derniere_ = Issue_emission::envoyee;
};
