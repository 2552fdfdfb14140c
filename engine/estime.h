#pragma once
// Dead reckoning: the speed asked over the time elapsed, along the heading asked. A latitude that
// passes a pole comes back down on the other side, 180 degrees of longitude away, and the travel
// turns round (and the course with it) until the next validation; the longitude stays in
// [-180, 180).
#include "options.h"
#include "source_mouvement.h"

class Estime : public Source_mouvement {
public:
    Mouvement_realise demarrer(const Demande_mouvement& demande, const Mouvement_realise& depart) override;
    // Altitude and distance over the step, with the products in 32 bits wrapping like the
    // registers they were sized for; then the position.
    Mouvement_realise pas(const Demande_mouvement& demande, const Duree_pas& duree,
                          const Mouvement_realise& avant) override;

    // The position moved by Distance_pas along the heading.
    virtual void deplacer(Mouvement_realise& m, const Demande_mouvement& demande, Reel48 Distance_pas) = 0;
    virtual Mouvement modele() const = 0;
    // A pole was passed an odd number of times since validation.
    bool Sens_inverse() const { return Sens_inverse_; }
    void poser_sens_inverse(bool inverse) { Sens_inverse_ = inverse; }

    // The whole degrees of the course followed: the heading, turned by 180 after a pole passage.
    int32_t route_suivie(const Demande_mouvement& demande) const;

protected:
    // Stores the position, brought back onto the globe.
    void poser_sur_le_globe(Mouvement_realise& m, long double lat, long double lon);
    // A latitude beyond a pole back on the globe (see replier_latitude); flips the travel.
    void replier(long double& lat, long double& lon);

private:
    bool Sens_inverse_ = false;
};

// One minute of latitude or longitude per nautical mile, at Route + Route_10 x 0.1 degrees.
class Estime_plate final : public Estime {
public:
    std::unique_ptr<Source_mouvement> copie() const override { return std::make_unique<Estime_plate>(*this); }
    void deplacer(Mouvement_realise& m, const Demande_mouvement& demande, Reel48 Distance_pas) override;
    Mouvement modele() const override { return Mouvement::plat; }
};

// The rhumb line on the WGS84 ellipsoid, at the course the sentences carry.
class Estime_ellipsoide final : public Estime {
public:
    std::unique_ptr<Source_mouvement> copie() const override {
        return std::make_unique<Estime_ellipsoide>(*this);
    }
    void deplacer(Mouvement_realise& m, const Demande_mouvement& demande, Reel48 Distance_pas) override;
    Mouvement modele() const override { return Mouvement::ellipsoide; }
};

// The dead reckoning of that model, with no pole passed.
std::unique_ptr<Estime> nouvelle_estime(Mouvement modele);
