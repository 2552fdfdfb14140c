#pragma once
// What one tick writes: labels and pane through the face, the sentence to every output
// (the serial port first), the log once per sentence.
#include "emission.h"
#include "tick.h"

#include <cstdint>
#include <memory>
#include <vector>

class Face_session;
class Journal;
class Port_envoi;
class Puits;

// Counted over the whole run, for the face's summary.
struct Compteurs_session {
    uint64_t ticks = 0;
    uint64_t trames = 0;
    uint64_t octets = 0; // per output, CR LF included
};

class Sortie_session : public Sortie_tick {
public:
    Sortie_session(Face_session& face, Port_envoi& serie, const std::vector<std::unique_ptr<Puits>>& autres,
                   Journal& journal, Compteurs_session& compteurs);

    void afficher(Affichage label, const std::string& texte) override;
    void limiter_panneau() override;
    bool trame_cochee(Trame t) override;
    void emettre(const std::string& trame_courante) override;

private:
    Face_session& face_;
    Port_envoi& serie_;
    const std::vector<std::unique_ptr<Puits>>& autres_;
    Journal& journal_;
    Compteurs_session& compteurs_;
    Suivi_ligne suivi_;
};
