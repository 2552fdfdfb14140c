#include "sortie_session.h"

#include "emission.h"
#include "face_session.h"
#include "puits.h"
#include "windows1252.h"

Sortie_session::Sortie_session(Face_session& face, Port_envoi& serie,
                               const std::vector<std::unique_ptr<Puits>>& autres, Journal& journal,
                               Compteurs_session& compteurs)
    : face_(face), serie_(serie), autres_(autres), journal_(journal), compteurs_(compteurs) {}

void Sortie_session::afficher(Affichage label, const std::string& texte) {
    face_.afficher(label, depuis_windows1252(texte));
}

void Sortie_session::limiter_panneau() {
    ::limiter_panneau(face_.panneau_tx());
}

bool Sortie_session::trame_cochee(Trame t) {
    return face_.trame_cochee(t);
}

void Sortie_session::emettre(const std::string& trame_courante) {
    const Issue_emission issue =
        emettre_trame(trame_courante, face_.panneau_tx(), serie_, journal_, [this](const std::string& ligne) {
            ++compteurs_.trames;
            compteurs_.octets += ligne.size() + 2;
            if (autres_.empty())
                return;
            QByteArray octets = QByteArray::fromStdString(ligne);
            octets += "\r\n";
            // Each output keeps its own failure; one that fails stops none of the others.
            for (const auto& puits : autres_)
                if (puits->ouvert())
                    puits->envoyer(octets);
        });
    const std::string texte = suivi_.apres(issue);
    if (!texte.empty())
        face_.statut_ligne(depuis_windows1252(texte), issue != Issue_emission::envoyee);
}
