#pragma once
// The face of a run without a window: no pane (the wire gets the composed text), the repetition
// interval fixed at start-up, the labels kept for the progress line.
#include "face_session.h"
#include "panneau_releve.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class Face_headless : public Face_session {
public:
    using Rapporteur = std::function<void(const QString&)>;
    using Fin_tick = std::function<void()>;
    using Rapport_ligne = std::function<void(const QString&, bool en_defaut)>;
    using Lecteur_rafale = std::function<void(const std::vector<std::string>&)>;
    Face_headless(int32_t sequence, Rapporteur erreur, Fin_tick fin_tick, Rapport_ligne statut_ligne);

    void afficher(Affichage label, const QString& texte) override;
    Panneau_texte& panneau_tx() override { return releve_; }
    int32_t valeur_sequence() override { return sequence_; }
    void erreur(const QString& texte) override;
    void tick_termine() override;
    void statut_ligne(const QString& texte, bool en_defaut) override;
    void avertir_debit(const QString& texte) override {
        if (debit_)
            debit_(texte);
    }
    // Where the line-speed warning goes; an empty text says the bursts fit again.
    void sur_debit(Rapporteur debit) { debit_ = std::move(debit); }
    void etat_journal(const QString& texte, bool en_echec) override {
        if (journal_)
            journal_(texte, en_echec);
    }
    // Where the log's failure and its resumption are told.
    void sur_journal(Rapport_ligne journal) { journal_ = std::move(journal); }
    void etat_itineraire(const QString& texte, bool en_echec) override {
        if (itineraire_)
            itineraire_(texte, en_echec);
    }
    // Where the route's end and the GPX track's failure are told.
    void sur_itineraire(Rapport_ligne itineraire) { itineraire_ = std::move(itineraire); }

    // Who gets the lines of each burst once it is over, before the end of the tick is told.
    void sur_rafale(Lecteur_rafale lecteur) {
        rafale_ = std::move(lecteur);
        releve_.garder = static_cast<bool>(rafale_);
    }

    // The last text a tick gave the label, empty before the first.
    const QString& label(Affichage label) const;

private:
    int32_t sequence_;
    Rapporteur erreur_;
    Fin_tick fin_tick_;
    Rapport_ligne statut_ligne_;
    Rapporteur debit_;
    Rapport_ligne journal_;
    Rapport_ligne itineraire_;
    Panneau_absent panneau_;
    Panneau_releve releve_{panneau_};
    Lecteur_rafale rafale_;
    std::array<QString, 9> labels_;
};
