#include "sortie_session.h"

#include "defauts.h"
#include "emission_trame.h"
#include "face_session.h"
#include "journal.h"
#include "puits.h"
#include "texte_moteur.h"
#include "windows1252.h"

#include <utility>

Sortie_session::Sortie_session(Face_session& face, Port_envoi& serie, std::function<std::string()> nom_serie,
                               const std::vector<std::unique_ptr<Puits>>& autres, Journal& journal,
                               Compteurs_session& compteurs)
    : face_(face), serie_(serie), nom_serie_(std::move(nom_serie)), autres_(autres), journal_(journal),
      compteurs_(compteurs) {}

void Sortie_session::afficher(Affichage label, const std::string& texte) {
    face_.afficher(label, depuis_windows1252(texte));
}

void Sortie_session::limiter_panneau() {
    ::limiter_panneau(face_.panneau_tx());
}

void Sortie_session::nouvelle_rafale(int32_t retard_ms, bool sautee) {
    octets_rafale_ = 0;
    retard_a_marquer_ms_ = retard_ms;
    serie_.nouvelle_rafale(sautee);
    journal_.nouvelle_rafale();
    journal_.debut_lot();
}

void Sortie_session::grouper() {
    groupee_ = true;
    for (const auto& puits : autres_)
        puits->debut_rafale();
}

void Sortie_session::devancer(const QByteArray& sortants) {
    if (!groupee_)
        return;
    for (const auto& puits : autres_)
        if (puits->ouvert())
            puits->devancer(sortants);
}

void Sortie_session::fin_rafale() {
    if (std::exchange(groupee_, false))
        for (const auto& puits : autres_)
            puits->fin_rafale();
    journal_.fin_lot();
}

void Sortie_session::marquer(const std::string& marque) {
    journal_.enregistrement_fichier(marque);
}

std::string Sortie_session::marque_retard() {
    if (retard_a_marquer_ms_ <= 0)
        return {};
    const std::string marque = " " + marque_defauts({Defaut::retard}, retard_a_marquer_ms_);
    retard_a_marquer_ms_ = 0;
    return marque;
}

bool Sortie_session::vers_les_autres(const std::string& ligne) {
    ++compteurs_.trames;
    compteurs_.octets += ligne.size() + 2;
    octets_rafale_ += static_cast<int64_t>(ligne.size()) + 2;
    if (autres_.empty())
        return false;
    QByteArray octets = QByteArray::fromStdString(ligne);
    octets += "\r\n";
    // Each output keeps its own failure; one that fails stops none of the others.
    bool prise = false;
    for (const auto& puits : autres_)
        if (puits->ouvert())
            prise = puits->envoyer(octets) || prise;
    return prise;
}

void Sortie_session::dire_ligne(Issue_emission issue) {
    const std::string texte = suivi_.apres(issue);
    if (!texte.empty())
        face_.statut_ligne(texte_moteur(depuis_windows1252(texte)), issue != Issue_emission::envoyee);
}

// Every output gets the sentence, then the log, then the face hears how the serial line took it.
void Sortie_session::emettre(const std::string& trame_courante) {
    const auto autres = [this](const std::string& ligne) { return vers_les_autres(ligne); };
    const Marques_ligne marques{suivi_, nom_serie_};
    const std::string retard = marque_retard();
    // The delay's mark is the pane's and the log's only: the wire gets the sentence as composed.
    const Issue_emission issue =
        retard.empty() ? emettre_trame(trame_courante, face_.panneau_tx(), serie_, journal_, autres, &marques)
                       : emettre_trame_marquee(trame_courante, true, trame_courante + retard,
                                               face_.panneau_tx(), serie_, journal_, autres, &marques);
    dire_ligne(issue);
}

void Sortie_session::emettre_defaut(const std::string& octets, bool envoyee, const std::string& ligne) {
    const auto autres = [this](const std::string& l) { return vers_les_autres(l); };
    const Marques_ligne marques{suivi_, nom_serie_};
    const Issue_emission issue = emettre_trame_marquee(
        octets, envoyee, ligne + marque_retard(), face_.panneau_tx(), serie_, journal_, autres, &marques);
    // A dropped sentence asks nothing of the line.
    if (envoyee)
        dire_ligne(issue);
}
