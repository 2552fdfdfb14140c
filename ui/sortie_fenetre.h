#pragma once
#include "emission.h"
#include "tick.h"

#include <QString>

#include <array>
#include <functional>

class Journal;
class QCheckBox;

// What a tick writes into the window: labels, the transmit pane, the port and the log.
class Sortie_fenetre : public Sortie_tick {
public:
    using Afficheur = std::function<void(Affichage, const QString&)>;
    // Check boxes in the order GGA, VTG, RMC.
    Sortie_fenetre(Afficheur afficheur, Panneau_texte& panneau, Port_envoi& port, Journal& journal,
                   std::array<const QCheckBox*, 3> cases);

    void afficher(Affichage label, const std::string& texte) override;
    void limiter_panneau() override;
    bool trame_cochee(Trame t) override;
    void emettre(const std::string& trame_courante) override;

private:
    Afficheur afficheur_;
    Panneau_texte& panneau_;
    Port_envoi& port_;
    Journal& journal_;
    std::array<const QCheckBox*, 3> cases_;
};
