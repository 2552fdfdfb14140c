#include "journal.h"

#include "erreurs.h"
#include "fichier_ajout.h"

#include <cerrno>
#include <utility>

#ifndef SIMU_VERSION
#define SIMU_VERSION "0"
#endif

std::string identification_programme() {
    return std::string("Simulateur GPS NMEA ") + SIMU_VERSION;
}

std::string texte_erreur_es(int code) {
    switch (nature_erreur_fichier(code)) {
    case Nature_erreur_fichier::introuvable:
        return "Fichier introuvable";
    case Nature_erreur_fichier::acces_refuse:
        return "Acc\xE8s refus\xE9";
    case Nature_erreur_fichier::disque_plein:
        return "Disque plein";
    case Nature_erreur_fichier::autre:
        break;
    }
    return "Erreur d'E/S " + std::to_string(code);
}

namespace {

[[noreturn]] void lever(int code) {
    throw Erreur_es(texte_erreur_es(code));
}

} // namespace

Journal::Journal(std::string chemin) : fichier_(std::make_unique<Fichier_ajout>(std::move(chemin))) {}
Journal::~Journal() = default;
Journal::Journal(Journal&&) noexcept = default;
Journal& Journal::operator=(Journal&&) noexcept = default;

const std::string& Journal::chemin() const {
    return fichier_->chemin();
}

void Journal::creer() {
    const std::string entete =
        identification_programme() + " trames_emises" + "," + "$GPGGA, $GPVTG, $GPRMC" + "\r\n";
    if (const int code = fichier_->creer(entete); code != 0) {
        lever(code);
    }
}

int Journal::ajouter(const std::string& ligne) noexcept {
    try {
        // A line goes in whole or not at all, with its CR LF; a log deleted during the run is
        // reported, never re-created.
        return fichier_->ajouter(ligne + "\r\n");
    } catch (...) {
        return ENOMEM;
    }
}

void Journal::enregistrement_fichier(const std::string& trame_courante) {
    if (rapport_) {
        enregistrer_tolerant(trame_courante);
        return;
    }
    if (const int code = ajouter(trame_courante); code != 0) {
        lever(code);
    }
}

void Journal::enregistrer_tolerant(const std::string& ligne) {
    if (en_lot_) {
        if (lignes_lot_ > 0)
            lot_ += "\r\n";
        lot_ += ligne;
        ++lignes_lot_;
        return;
    }
    ecrire_tolerant(ligne, 1);
}

void Journal::fin_lot() {
    en_lot_ = false;
    if (lignes_lot_ == 0)
        return;
    const uint64_t n = std::exchange(lignes_lot_, 0);
    const std::string lignes = std::exchange(lot_, {});
    ecrire_tolerant(lignes, n);
}

void Journal::ecrire_tolerant(const std::string& lignes, uint64_t n) {
    if (en_echec_ && !essai_) {
        perdues_ += n;
        return;
    }
    essai_ = false;
    // After a failure the marked line and these go in together or not at all, so that a
    // log at its limit does not take the short one and fail again on the next.
    const std::string texte = en_echec_ ? "[journal interrompu : " + std::to_string(perdues_) +
                                              (perdues_ > 1 ? " lignes perdues]\r\n" : " ligne perdue]\r\n") +
                                              lignes
                                        : lignes;
    const int code = ajouter(texte);
    if (code == 0) {
        if (en_echec_) {
            en_echec_ = false;
            rapport_(Etat_journal{false, 0, perdues_});
            perdues_ = 0;
        }
        essai_ = true;
        return;
    }
    perdues_ += n;
    a_echoue_ = true;
    if (!en_echec_) {
        en_echec_ = true;
        rapport_(Etat_journal{true, code, 0});
    }
}
