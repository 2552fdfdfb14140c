#pragma once
// What a run needs from the face that drives it (the window, the command line).
#include "emission.h"
#include "tick.h"

#include <QString>

#include <cstdint>
#include <string>

class Face_session {
public:
    virtual ~Face_session() = default;
    // A display label written by a tick.
    virtual void afficher(Affichage label, const QString& texte) = 0;
    // The transmit pane; the serial line gets its last line as read back.
    virtual Panneau_texte& panneau_tx() = 0;
    // The repetition interval in seconds, read at every timed event.
    virtual int32_t valeur_sequence() = 0;
    // Shows a failure; may wait in a modal box while timed events keep coming.
    virtual void erreur(const QString& texte) = 0;
    // After every tick, whether it went through or failed.
    virtual void tick_termine() {}
    // The serial line got held back, lost (`en_defaut`), or flows again ("Port série bloqué", ...).
    virtual void statut_ligne(const QString& texte, bool en_defaut) {
        (void)texte;
        (void)en_defaut;
    }
    // The timed bursts no longer fit the serial line's speed (some are left out), or, with an
    // empty text, fit again.
    virtual void avertir_debit(const QString& texte) { (void)texte; }
    // The log could not be written (`en_echec`; the outputs go on), or is written again. Said
    // once each way.
    virtual void etat_journal(const QString& texte, bool en_echec) {
        (void)texte;
        (void)en_echec;
    }
    // The route's end reached, or the GPX track no longer written (`en_echec`). Said once.
    virtual void etat_itineraire(const QString& texte, bool en_echec) {
        (void)texte;
        (void)en_echec;
    }
};

// A transmit pane that shows nothing: the line read back is the composed text itself.
class Panneau_absent : public Panneau_texte {
public:
    int nombre_lignes() const override { return 0; }
    void effacer() override {}
    void ajouter_ligne(const std::string& ligne) override { derniere_ = ligne; }
    std::string derniere_ligne() const override { return derniere_; }
    bool relit_tel_quel(const std::string&) const override { return true; }

private:
    std::string derniere_;
};
