#pragma once
// The serial line as the emission sees it: its state before a sentence, the sentence's three
// sends (text, CR, LF), and the status texts and log marks where the line stops or resumes.
// Standard C++ only; texts are Windows-1252.
#include <cstdint>
#include <string>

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

// What became of one sentence on the serial line.
enum class Issue_emission {
    envoyee,   // on the wire whole
    sans_port, // no port open
    retenue,   // held back: the line still carries earlier ones
    perdue,    // device gone
    sautee,    // left out by the line's speed rule
};

// The line, CR and LF in three sends, unless the line is held back, gone or left out; after a
// failed piece the rest of the sentence stays off the wire (no lone CR or LF).
Issue_emission envoyer_ligne_serie(const std::string& ligne, Port_envoi& port);

// Status-bar text when the line's state changes between sentences, empty otherwise
// (Windows-1252: "Port série bloqué", "Port série perdu", "Port série ouvert").
class Suivi_ligne {
public:
    std::string apres(Issue_emission issue);
    // The log's marked line for the same change, for the line named `nom` (Windows-1252:
    // "[sortie COM1 bloquée]", "[sortie COM1 perdue]", "[sortie COM1 reprise]"); call it
    // before apres().
    std::string marque(Issue_emission issue, const std::string& nom) const;
    // marque() would give a line.
    bool a_marquer(Issue_emission issue) const;

private:
    Issue_emission derniere_ = Issue_emission::envoyee;
};
