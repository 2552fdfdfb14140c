#include "emission.h"

#include "journal.h"

#include <limits>

void limiter_panneau(Panneau_texte& panneau) {
    if (panneau.nombre_lignes() > 500) {
        panneau.effacer();
    }
}

void emettre_trame(const std::string& trame_courante, Panneau_texte& panneau, Port_envoi& port,
                   Journal& journal, const Autres_sorties& autres) {
    panneau.ajouter_ligne(trame_courante);
    // What goes on the wire is the pane's last line as read back, not the composed text.
    const std::string ligne = panneau.derniere_ligne();
    constexpr size_t maximum = std::numeric_limits<int32_t>::max();
    port.envoyer(ligne.data(), static_cast<int32_t>(ligne.size() < maximum ? ligne.size() : maximum));
    port.envoyer("\r", 1);
    port.envoyer("\n", 1);
    if (autres)
        autres(ligne);
    journal.enregistrement_fichier(trame_courante);
}
