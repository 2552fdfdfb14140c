#include "itineraire_session.h"

#include "langue_texte.h"
#include "mouvement.h"
#include "suivi_itineraire.h"

#include <QFile>

std::optional<QString> Itineraire_session::charger(Etat_simulation& etat, const Options_itineraire& options) {
    const QString chemin = QFile::decodeName(QByteArray::fromStdString(options.fichier));
    const bool par_temps = options.suivi.allure == Allure_itineraire::temps;
    Lecture_itineraire lu = lire_itineraire(chemin, {options.partie, par_temps});
    if (!lu.itineraire)
        return lu.erreur;
    auto itineraire = std::make_shared<const Itineraire>(lu.itineraire->points, par_temps);
    charge_ = Itineraire_charge{itineraire, lu.itineraire->nom, chemin};
    fin_dite_ = false;
    auto suivi = std::make_unique<Suivi_itineraire>(itineraire, options.suivi);
    suivi->suspendre(options.en_pause);
    etat.source_mouvement.remplacer(std::move(suivi));
    if (etat.Validation_faite) {
        Mouvement_realise& realise = etat;
        realise = etat.source_mouvement.get()->demarrer(etat, realise);
    }
    return std::nullopt;
}

void Itineraire_session::fermer(Etat_simulation& etat, Mouvement modele) {
    if (!charge_)
        return;
    charge_.reset();
    if (suivi(etat))
        etat.source_mouvement.remplacer(nouvelle_estime(modele));
}

const Suivi_itineraire* Itineraire_session::suivi(const Etat_simulation& etat) {
    return dynamic_cast<const Suivi_itineraire*>(etat.source_mouvement.get());
}

Itineraire_session::Apres_tick Itineraire_session::apres_tick(const Etat_simulation& etat,
                                                              const QDateTime& utc) {
    Apres_tick a;
    // Only a burst that sent a fix is a track point.
    if (gpx_.ouvert() && etat.statut_annonce == 1) {
        // What the burst sent: with the position's error on, the emitted position, not the true one.
        const Position_geo& emise = ciel_courant(etat).emise;
        a.echec_gpx = gpx_.ajouter(emise.latitude, emise.longitude, emise.altitude, utc);
        if (a.echec_gpx)
            gpx_.fermer();
    }
    const Suivi_itineraire* s = suivi(etat);
    if (!s || !s->fini()) {
        fin_dite_ = false; // said again after a new validation
    } else if (!fin_dite_) {
        fin_dite_ = true;
        a.fin = texte_fr_en("Fin de l'itinéraire %1 : arrêt au dernier point",
                            "End of the route %1: stopped at its last point")
                    .arg(charge_ ? charge_->nom : QString());
    }
    return a;
}
