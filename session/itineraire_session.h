#pragma once
// The route a run follows and the GPX track it records: the route read from its file and put in
// place of the dead reckoning, the fixes sent written to the track, the end of the route said once.
#include "enregistreur_gpx.h"
#include "etat_simulation.h"
#include "lecture_itineraire.h"
#include "options.h"

#include <QDateTime>
#include <QString>

#include <optional>

class Suivi_itineraire;

class Itineraire_session {
public:
    // Reads the file and follows it from now on (started at once when already validated, from
    // its start point); a refusal leaves the state as it was.
    std::optional<QString> charger(Etat_simulation& etat, const Options_itineraire& options);
    // Back to the dead reckoning of `modele`, from where the route left the receiver.
    void fermer(Etat_simulation& etat, Mouvement modele);
    // The route loaded: its points (lat/lon in degrees, alt in metres), name and file.
    const Itineraire_charge* charge() const { return charge_ ? &*charge_ : nullptr; }
    // The follower in the state, when it is this route's.
    static const Suivi_itineraire* suivi(const Etat_simulation& etat);

    std::optional<QString> enregistrer(const QString& chemin) { return gpx_.ouvrir(chemin); }
    void arreter_enregistrement() { gpx_.fermer(); }
    bool enregistre() const { return gpx_.ouvert(); }

    // After a tick that went through: the fix in the track; what the face is told.
    struct Apres_tick {
        std::optional<QString> fin;       // the end of the route reached, once
        std::optional<QString> echec_gpx; // the track could not be written: recording stops
    };
    Apres_tick apres_tick(const Etat_simulation& etat, const QDateTime& utc);

private:
    std::optional<Itineraire_charge> charge_;
    Enregistreur_gpx gpx_;
    bool fin_dite_ = false;
};
