#include "face_fenetre.h"

#include "champ_spin.h"

#include <QCheckBox>

#include <utility>

Face_fenetre::Face_fenetre(Afficheur afficheur, Rapporteur rapporteur, QPlainTextEdit& tx,
                           std::array<const QCheckBox*, 3> cases, const Champ_spin& sequence)
    : afficheur_(std::move(afficheur)), rapporteur_(std::move(rapporteur)), panneau_(tx), cases_(cases),
      sequence_(sequence) {}

bool Face_fenetre::trame_cochee(Trame t) {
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

int32_t Face_fenetre::valeur_sequence() {
    return sequence_.value();
}
