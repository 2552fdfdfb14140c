#pragma once
// The motion source that follows a route: along each leg's geodesic at the speed asked (the
// distance of a step carries over from leg to leg), or at the pace of the track's own times. The
// course is the forward azimuth of the geodesic where the receiver is. A cursor on the current leg
// keeps a step's cost the same anywhere on the route.
#include "itineraire.h"
#include "source_mouvement.h"

#include <cstddef>
#include <memory>

namespace GeographicLib {
class GeodesicLine;
}

enum class Allure_itineraire { vitesse, temps };
enum class Fin_itineraire { arret, boucle, retour };

struct Reglage_suivi {
    Allure_itineraire allure = Allure_itineraire::vitesse;
    double acceleration = 1; // recorded time runs this many times as fast
    double decalage_m = 0;   // where the run starts along the route
    Fin_itineraire fin = Fin_itineraire::arret;
};

class Suivi_itineraire final : public Source_mouvement {
public:
    Suivi_itineraire(std::shared_ptr<const Itineraire> itineraire, const Reglage_suivi& reglage);

    std::unique_ptr<Source_mouvement> copie() const override {
        return std::make_unique<Suivi_itineraire>(*this);
    }
    Mouvement_realise demarrer(const Demande_mouvement& demande, const Mouvement_realise& depart) override;
    Mouvement_realise pas(const Demande_mouvement& demande, const Duree_pas& duree,
                          const Mouvement_realise& avant) override;

    const Itineraire& itineraire() const { return *itineraire_; }
    const Reglage_suivi& reglage() const { return reglage_; }
    // Metres from the first point to where the receiver is, along the legs (the closing leg after
    // the last point, when looping).
    double fait_m() const;
    // The length one pass covers: the route, and its closing leg when looping.
    double parcours_m() const;
    // Stopped at the end of the route.
    bool fini() const { return fini_; }
    // Held in place (speed 0) until resumed, then on from there.
    void suspendre(bool oui) { en_pause_ = oui; }
    bool en_pause() const { return en_pause_; }
    std::size_t jambe() const { return jambe_; }

private:
    std::size_t nombre_jambes() const;
    double longueur(std::size_t jambe) const;
    const Itineraire::Sommet& debut(std::size_t jambe) const;
    const Itineraire::Sommet& bout(std::size_t jambe) const;
    double duree(std::size_t jambe) const; // seconds, at the track's pace
    // The position at `metres` from the first point on a pass, unfolded for the end mode.
    void placer_abscisse(double metres);
    // Moves on by `metres` along the route; the distance really covered.
    double avancer(double metres);
    // Where the track was `secondes` after its first point, unfolded for the end mode.
    void placer_temps(double secondes);
    // The leg whose span holds `valeur` of `cle` (cumul or temps), from the cursor.
    void chercher_jambe(double valeur, double Itineraire::Sommet::*cle);
    // Position, course, speed and altitude where the cursor is.
    void poser(Mouvement_realise& m, const Demande_mouvement& demande, double secondes_pas);

    std::shared_ptr<const Itineraire> itineraire_;
    Reglage_suivi reglage_;
    std::size_t jambe_ = 0;
    double s_ = 0; // metres along the current leg, from its start
    int sens_ = 1; // -1 on the way back
    bool fini_ = false;
    bool en_pause_ = false;
    double ecoule_s_ = 0;     // seconds since validation
    double origine_s_ = 0;    // track time of the start point
    double dixiemes_cap_ = 0; // the course kept where it has no value (a wait, the end)
    bool cap_connu_ = false;
    // The current leg's geodesic, built on entering it; never changed, so copies share it.
    std::shared_ptr<const GeographicLib::GeodesicLine> ligne_;
    std::size_t jambe_ligne_ = static_cast<std::size_t>(-1);
};
