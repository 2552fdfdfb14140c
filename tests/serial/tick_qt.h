#pragma once
// A whole emission tick over the real pane widget, our component and the log file.
#include "adaptateurs_qt.h"
#include "cases_trames.h"
#include "emission_trame.h"
#include "journal.h"
#include "panneau_memo.h"
#include "tick.h"
#include "validation.h"

#include <QPlainTextEdit>

class Sortie_qt : public Sortie_tick {
public:
    Sortie_qt(QPlainTextEdit& memo, CommPortDriver& port, Journal& journal)
        : panneau_(memo), port_(port), journal_(journal) {}
    void afficher(Affichage, const std::string&) override {}
    void limiter_panneau() override { ::limiter_panneau(panneau_); }
    void emettre(const std::string& trame) override { emettre_trame(trame, panneau_, port_, journal_); }

    bool cochees[3] = {true, true, true}; // GGA, VTG, RMC, as the options' selection

protected:
    Panneau_memo panneau_;
    Port_comm port_;
    Journal& journal_;
};

// Validated state and a tick runner with a clock that the test sets.
struct Simulation {
    explicit Simulation(const std::string& heure = "14:05:09") : texte_heure(heure) {
        Valider_position(etat, init, vivants, horloge);
    }
    void tick(Sortie_qt& sortie) {
        const Horloge_precise precise = [this] { return Instant_horloge{horloge(), 0}; };
        reponse_au_QLN(etat, trame_courante, precise, sortie, avec_cases(Options_sortie{}, sortie.cochees));
    }

    std::string texte_heure;
    Horloge horloge = [this] { return texte_heure; };
    Parametres_init init;
    Parametres_vivants vivants;
    Etat_simulation etat;
    std::string trame_courante;
};
