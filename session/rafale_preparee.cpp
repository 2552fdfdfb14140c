#include "rafale_preparee.h"

#include "emission.h"

void Rafale_preparee::afficher(Affichage label, const std::string& texte) {
    appels_.push_back({Genre::afficher, label, texte, {}, true});
}

void Rafale_preparee::limiter_panneau() {
    appels_.push_back({Genre::limiter, {}, {}, {}, true});
}

void Rafale_preparee::emettre(const std::string& trame_courante) {
    appels_.push_back({Genre::emettre, {}, trame_courante, {}, true});
}

void Rafale_preparee::emettre_defaut(const std::string& octets, bool envoyee, const std::string& ligne) {
    appels_.push_back({Genre::defaut, {}, octets, ligne, envoyee});
}

void Rafale_preparee::rejouer(Sortie_tick& sortie) const {
    for (const Appel& a : appels_) {
        switch (a.genre) {
        case Genre::afficher:
            sortie.afficher(a.label, a.texte);
            break;
        case Genre::limiter:
            sortie.limiter_panneau();
            break;
        case Genre::emettre:
            sortie.emettre(a.texte);
            break;
        case Genre::defaut:
            sortie.emettre_defaut(a.texte, a.envoyee, a.ligne);
            break;
        }
    }
    if (echec_)
        std::rethrow_exception(echec_);
}

void Rafale_preparee::restituer(Etat_simulation& etat, std::string& trame_courante) const {
    etat = etat_avant_;
    trame_courante = trame_avant_;
}

void Rafale_preparee::relever_sortants(const Panneau_texte& panneau) {
    sortants_.clear();
    sortants_connus_ = false;
    for (const Appel& a : appels_) {
        // A sentence goes out as the pane reads it back; a fault as its bytes, if it goes.
        if (a.genre == Genre::emettre && !panneau.relit_tel_quel(a.texte))
            return;
        if (a.genre == Genre::emettre || (a.genre == Genre::defaut && a.envoyee)) {
            sortants_.append(a.texte.data(), static_cast<qsizetype>(a.texte.size()));
            sortants_.append("\r\n", 2);
        }
    }
    sortants_connus_ = true;
}
