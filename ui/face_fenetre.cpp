#include "face_fenetre.h"

#include "champ_spin.h"

#include <utility>

Face_fenetre::Face_fenetre(Afficheur afficheur, Rapporteur rapporteur, QPlainTextEdit& tx,
                           const Champ_spin& sequence)
    : afficheur_(std::move(afficheur)), rapporteur_(std::move(rapporteur)), panneau_(tx),
      sequence_(sequence) {}

int32_t Face_fenetre::valeur_sequence() {
    return sequence_.value();
}
