#include "face_headless.h"

#include <utility>

Face_headless::Face_headless(int32_t sequence, Rapporteur erreur, Fin_tick fin_tick,
                             Rapport_ligne statut_ligne)
    : sequence_(sequence), erreur_(std::move(erreur)), fin_tick_(std::move(fin_tick)),
      statut_ligne_(std::move(statut_ligne)) {}

void Face_headless::afficher(Affichage label, const QString& texte) {
    const auto i = static_cast<size_t>(label);
    if (i < labels_.size())
        labels_[i] = texte;
}

const QString& Face_headless::label(Affichage label) const {
    static const QString vide;
    const auto i = static_cast<size_t>(label);
    return i < labels_.size() ? labels_[i] : vide;
}

void Face_headless::erreur(const QString& texte) {
    if (erreur_)
        erreur_(texte);
}

void Face_headless::tick_termine() {
    if (rafale_ && !releve_.lignes.empty()) {
        rafale_(releve_.lignes);
        releve_.lignes.clear();
    }
    if (fin_tick_)
        fin_tick_();
}

void Face_headless::statut_ligne(const QString& texte, bool en_defaut) {
    if (statut_ligne_)
        statut_ligne_(texte, en_defaut);
}
