#include "ligne_serie.h"

#include <limits>

namespace {

// A short send on an open line is a give-up or a lost device.
Issue_emission issue_echec(Port_envoi& port) {
    return port.etat_ligne(0) == Etat_ligne::perdue ? Issue_emission::perdue : Issue_emission::retenue;
}

} // namespace

Issue_emission envoyer_ligne_serie(const std::string& ligne, Port_envoi& port) {
    constexpr size_t maximum = std::numeric_limits<int32_t>::max() - 2;
    const auto taille = static_cast<int32_t>(ligne.size() < maximum ? ligne.size() : maximum);
    const Etat_ligne etat = port.etat_ligne(taille + (port.ligne_entamee ? 4 : 2));
    if (etat == Etat_ligne::bloquee) {
        return Issue_emission::retenue;
    }
    if (etat == Etat_ligne::perdue) {
        return Issue_emission::perdue;
    }
    if (etat == Etat_ligne::sautee) {
        return Issue_emission::sautee;
    }
    const bool ouvert = etat == Etat_ligne::libre;
    if (ouvert && port.ligne_entamee) {
        const int32_t n = port.envoyer("\r\n", 2);
        if (n != 2) {
            return issue_echec(port);
        }
        port.ligne_entamee = false;
    }
    // After a failed piece the rest of the sentence stays off the wire: no lone CR or LF.
    const int32_t n = port.envoyer(ligne.data(), taille);
    if (n != taille && ouvert) {
        port.ligne_entamee = n != 0;
        return issue_echec(port);
    }
    if (port.envoyer("\r", 1) != 1 && ouvert) {
        port.ligne_entamee = true;
        return issue_echec(port);
    }
    if (port.envoyer("\n", 1) != 1 && ouvert) {
        port.ligne_entamee = true;
        return issue_echec(port);
    }
    return ouvert ? Issue_emission::envoyee : Issue_emission::sans_port;
}

bool Suivi_ligne::a_marquer(Issue_emission issue) const {
    return issue != Issue_emission::sans_port && issue != Issue_emission::sautee && issue != derniere_;
}

std::string Suivi_ligne::marque(Issue_emission issue, const std::string& nom) const {
    if (!a_marquer(issue)) {
        return {};
    }
    switch (issue) {
    case Issue_emission::retenue:
        return "[sortie " + nom +
               " bloqu\xE9"
               "e]";
    case Issue_emission::perdue:
        return "[sortie " + nom + " perdue]";
    default:
        return "[sortie " + nom + " reprise]";
    }
}

std::string Suivi_ligne::apres(Issue_emission issue) {
    // Without a port the status bar keeps what the port step said.
    if (issue == Issue_emission::sans_port) {
        derniere_ = Issue_emission::envoyee;
        return {};
    }
    // The speed rule's bursts change nothing of the line's state.
    if (issue == Issue_emission::sautee || issue == derniere_) {
        return {};
    }
    derniere_ = issue;
    switch (issue) {
    case Issue_emission::retenue:
        return "Port s\xE9rie bloqu\xE9";
    case Issue_emission::perdue:
        return "Port s\xE9rie perdu";
    case Issue_emission::envoyee:
    case Issue_emission::sans_port:
    case Issue_emission::sautee:
        break;
    }
    return "Port s\xE9rie ouvert";
}
