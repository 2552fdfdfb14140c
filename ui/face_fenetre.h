#pragma once
// The window as the face of its run: labels, transmit pane, repetition field and error report.
#include "face_session.h"
#include "panneau_differe.h"
#include "panneau_memo.h"
#include "panneau_releve.h"

#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

class Champ_spin;
class QPlainTextEdit;

class Face_fenetre : public Face_session {
public:
    using Afficheur = std::function<void(Affichage, const QString&)>;
    using Rapporteur = std::function<void(const QString&)>;
    Face_fenetre(Afficheur afficheur, Rapporteur rapporteur, QPlainTextEdit& tx, const Champ_spin& sequence);

    // Shown once the burst has left (or at the next turn of the loop): a label's layout must not
    // hold back the sentences after it.
    void afficher(Affichage label, const QString& texte) override;
    Panneau_texte& panneau_tx() override { return releve_; }
    int32_t valeur_sequence() override;
    // The burst has left: the labels and the pane show it.
    void tick_termine() override;
    void erreur(const QString& texte) override { rapporteur_(texte); }
    void statut_ligne(const QString& texte, bool en_defaut) override {
        if (statut_)
            statut_(texte, en_defaut);
    }
    // The status bar, for the serial line's state.
    using Statut = std::function<void(const QString&, bool en_defaut)>;
    void sur_statut(Statut statut) { statut_ = std::move(statut); }
    void avertir_debit(const QString& texte) override {
        if (debit_)
            debit_(texte);
    }
    // Where the line-speed warning is shown.
    void sur_debit(Rapporteur debit) { debit_ = std::move(debit); }
    void etat_journal(const QString& texte, bool en_echec) override {
        if (journal_)
            journal_(texte, en_echec);
    }
    // Where the log's failure is shown, without stopping anything.
    void sur_journal(Statut journal) { journal_ = std::move(journal); }
    // Called once a burst's labels are shown.
    void sur_tick(std::function<void()> apres) { apres_tick_ = std::move(apres); }
    // Who gets the lines of each burst once it has left and the pane shows it (the views).
    using Lecteur_rafale = std::function<void(const std::vector<std::string>&)>;
    void sur_rafale(Lecteur_rafale lecteur) {
        rafale_ = std::move(lecteur);
        releve_.garder = static_cast<bool>(rafale_);
    }
    void etat_itineraire(const QString& texte, bool en_echec) override {
        if (itineraire_)
            itineraire_(texte, en_echec);
    }
    // Where the route's end and the GPX track's failure are shown.
    void sur_itineraire(Statut itineraire) { itineraire_ = std::move(itineraire); }
    // Called after each tick, once the labels show it.
    void sur_fin_tick(std::function<void()> f) { fin_tick_ = std::move(f); }

private:
    void vider_labels();

    Afficheur afficheur_;
    std::vector<std::pair<Affichage, QString>> labels_;
    QTimer tour_suivant_;
    Rapporteur rapporteur_;
    Panneau_differe panneau_;
    Panneau_releve releve_{panneau_};
    Lecteur_rafale rafale_;
    const Champ_spin& sequence_;
    Statut statut_;
    Rapporteur debit_;
    Statut journal_;
    std::function<void()> apres_tick_;
    Statut itineraire_;
    std::function<void()> fin_tick_;
};
