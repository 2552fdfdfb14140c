#pragma once
// A burst composed before its slot: what the tick told its output, kept in order, and the state
// it started from. At the slot it is told to the real output, so the composing is done when the
// instant comes and only the hand-over is left; given up, the state goes back to where it was.
#include "etat_simulation.h"
#include "tick.h"

#include <QByteArray>

#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

class Panneau_texte;

class Rafale_preparee : public Sortie_tick {
public:
    // `instant`: the clock's reading at the slot, which the time fields carry.
    Rafale_preparee(int64_t creneau_us, Instant_horloge instant, const Etat_simulation& etat,
                    const std::string& trame_courante)
        : creneau_us_(creneau_us), instant_(std::move(instant)), etat_avant_(etat),
          trame_avant_(trame_courante) {}

    int64_t creneau_us() const { return creneau_us_; }
    const Instant_horloge& instant() const { return instant_; }

    void afficher(Affichage label, const std::string& texte) override;
    void limiter_panneau() override;
    void emettre(const std::string& trame_courante) override;
    void emettre_defaut(const std::string& octets, bool envoyee, const std::string& ligne) override;
    // The composition failed there: the same failure is thrown at that point of the hand-over.
    void echouer(std::exception_ptr echec) { echec_ = std::move(echec); }

    // Everything told to `sortie` in the same order, then the composition's failure, if any.
    void rejouer(Sortie_tick& sortie) const;
    // The state and the current sentence as before the composition.
    void restituer(Etat_simulation& etat, std::string& trame_courante) const;

    // The bytes the outputs other than the serial line get when it is told to them, each line
    // with its CR LF, read before the slot: known when `panneau` gives each sentence back as
    // it stands (what leaves is the pane's line).
    void relever_sortants(const Panneau_texte& panneau);
    // Null when not known.
    const QByteArray* sortants() const { return sortants_connus_ ? &sortants_ : nullptr; }

private:
    enum class Genre { afficher, limiter, emettre, defaut };
    struct Appel {
        Genre genre;
        Affichage label = Affichage::nb_trames_emises;
        std::string texte; // the label's text, the sentence, or the fault's bytes
        std::string ligne; // the fault's line for the pane and the log
        bool envoyee = true;
    };

    int64_t creneau_us_;
    Instant_horloge instant_;
    Etat_simulation etat_avant_;
    std::string trame_avant_;
    std::vector<Appel> appels_;
    std::exception_ptr echec_;
    QByteArray sortants_;
    bool sortants_connus_ = false;
};
