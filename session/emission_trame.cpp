#include "emission_trame.h"

#include "journal.h"

namespace {

// The serial line first, then the others (a stalled or lost serial line holds back none of
// them), then the log: the line's change, then the sentence's own line.
Issue_emission vers_les_sorties(const std::string& octets, const std::string& ligne, Port_envoi& port,
                                Journal& journal, const Autres_sorties& autres,
                                const Marques_ligne* marques) {
    const Issue_emission issue = envoyer_ligne_serie(octets, port);
    if (autres) {
        autres(octets);
    }
    if (marques && marques->suivi.a_marquer(issue)) {
        journal.enregistrement_fichier(marques->suivi.marque(issue, marques->nom()));
    }
    journal.enregistrement_fichier(ligne);
    return issue;
}

} // namespace

Issue_emission emettre_trame(const std::string& trame_courante, Panneau_texte& panneau, Port_envoi& port,
                             Journal& journal, const Autres_sorties& autres, const Marques_ligne* marques) {
    panneau.ajouter_ligne(trame_courante);
    // What goes out is the pane's last line as read back, not the composed text.
    return vers_les_sorties(panneau.derniere_ligne(), trame_courante, port, journal, autres, marques);
}

Issue_emission emettre_trame_marquee(const std::string& octets, bool envoyee, const std::string& ligne,
                                     Panneau_texte& panneau, Port_envoi& port, Journal& journal,
                                     const Autres_sorties& autres, const Marques_ligne* marques) {
    panneau.ajouter_ligne(ligne);
    if (!envoyee) {
        journal.enregistrement_fichier(ligne);
        return Issue_emission::sans_port;
    }
    return vers_les_sorties(octets, ligne, port, journal, autres, marques);
}
