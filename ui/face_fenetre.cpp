#include "face_fenetre.h"

#include "champ_spin.h"

#include <QPlainTextEdit>

#include <utility>

Face_fenetre::Face_fenetre(Afficheur afficheur, Rapporteur rapporteur, QPlainTextEdit& tx,
                           const Champ_spin& sequence)
    : afficheur_(std::move(afficheur)), rapporteur_(std::move(rapporteur)), panneau_(tx),
      sequence_(sequence) {
    tour_suivant_.setSingleShot(true);
    tour_suivant_.setInterval(0);
    QObject::connect(&tour_suivant_, &QTimer::timeout, &tx, [this] { vider_labels(); });
}

void Face_fenetre::afficher(Affichage label, const QString& texte) {
    labels_.emplace_back(label, texte);
    if (!tour_suivant_.isActive())
        tour_suivant_.start();
}

void Face_fenetre::tick_termine() {
    vider_labels();
    panneau_.vider();
    if (apres_tick_)
        apres_tick_();
    if (rafale_ && !releve_.lignes.empty())
        rafale_(std::exchange(releve_.lignes, {}));
    if (fin_tick_)
        fin_tick_();
}

void Face_fenetre::vider_labels() {
    tour_suivant_.stop();
    for (const auto& [label, texte] : std::exchange(labels_, {}))
        afficheur_(label, texte);
}

int32_t Face_fenetre::valeur_sequence() {
    return sequence_.value();
}
