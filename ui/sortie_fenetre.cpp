#include "sortie_fenetre.h"

#include "windows1252.h"

#include <QCheckBox>

#include <utility>

Sortie_fenetre::Sortie_fenetre(Afficheur afficheur, Panneau_texte& panneau, Port_envoi& port,
                               Journal& journal, std::array<const QCheckBox*, 3> cases)
    : afficheur_(std::move(afficheur)), panneau_(panneau), port_(port), journal_(journal), cases_(cases) {}

void Sortie_fenetre::afficher(Affichage label, const std::string& texte) {
    afficheur_(label, depuis_windows1252(texte));
}

void Sortie_fenetre::limiter_panneau() {
    ::limiter_panneau(panneau_);
}

bool Sortie_fenetre::trame_cochee(Trame t) {
    switch (t) {
    case Trame::GPGGA:
        return cases_[0]->isChecked();
    case Trame::GPVTG:
        return cases_[1]->isChecked();
    case Trame::GPRMC:
        return cases_[2]->isChecked();
    }
    return false;
}

void Sortie_fenetre::emettre(const std::string& trame_courante) {
    emettre_trame(trame_courante, panneau_, port_, journal_);
}
