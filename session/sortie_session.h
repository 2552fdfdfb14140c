#pragma once
// What one tick writes: labels through the face, each composed sentence down to every output
// (the serial port first), to the log once, then the serial line's state to the face.
#include "ligne_serie.h"
#include "tick.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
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
    uint64_t octets = 0;           // per output, CR LF included
    uint64_t rafales_sautees = 0;  // timed bursts the serial line left out, being still busy
    uint64_t rafales_retenues = 0; // timed bursts no output got: one was still held back by the delay fault
};

class Sortie_session : public Sortie_tick {
public:
    // `nom_serie` names the serial line in the log's marked lines.
    Sortie_session(Face_session& face, Port_envoi& serie, std::function<std::string()> nom_serie,
                   const std::vector<std::unique_ptr<Puits>>& autres, Journal& journal,
                   Compteurs_session& compteurs);

    void afficher(Affichage label, const std::string& texte) override;
    void limiter_panneau() override;
    void emettre(const std::string& trame_courante) override;
    // The pane and the log show the fault; the wire gets exactly what it lets through.
    void emettre_defaut(const std::string& octets, bool envoyee, const std::string& ligne) override;

    // A new burst: its byte count starts from 0, and when it was held back by the delay fault,
    // its first sentence's line says so; `sautee` when the serial line's speed rule leaves it
    // out (the other outputs get it). A failing log is tried again.
    void nouvelle_rafale(int32_t retard_ms = 0, bool sautee = false);
    // The burst's sentences are all at hand (composed before its slot): the outputs may hold
    // them and hand them over together at its end.
    void grouper();
    // Once grouped, the burst's whole bytes for the outputs other than the serial line, known
    // before its sentences are told: the outputs that can take them whole send them now.
    void devancer(const QByteArray& sortants);
    // The burst's end, however it ended: the outputs' held sentences, then its log lines, held
    // since nouvelle_rafale(), in one write.
    void fin_rafale();
    // A marked line in the log, between sentences.
    void marquer(const std::string& marque);
    // Bytes of this burst on the serial line, CR LF included.
    int64_t octets_rafale() const { return octets_rafale_; }

private:
    // True when an open output took it.
    bool vers_les_autres(const std::string& ligne);
    // The status bar's text where the serial line stops or resumes.
    void dire_ligne(Issue_emission issue);
    std::string marque_retard();

    Face_session& face_;
    Port_envoi& serie_;
    std::function<std::string()> nom_serie_;
    const std::vector<std::unique_ptr<Puits>>& autres_;
    Journal& journal_;
    Compteurs_session& compteurs_;
    Suivi_ligne suivi_;
    int64_t octets_rafale_ = 0;
    int32_t retard_a_marquer_ms_ = 0;
    bool groupee_ = false;
};
