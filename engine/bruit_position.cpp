#include "bruit_position.h"

#include <cmath>

void Bruit_position::demarrer(uint32_t graine) {
    generateur_.seed(graine != 0 ? graine : std::random_device{}());
    demarre_ = true;
    premier_ = true;
    reserve_pleine_ = false;
    erreur_ = {};
}

double Bruit_position::gaussienne() {
    if (reserve_pleine_) {
        reserve_pleine_ = false;
        return reserve_;
    }
    auto uniforme = [this] { return static_cast<double>(generateur_() >> 11) * 0x1.0p-53; };
    const double u1 = 1.0 - uniforme(); // in (0, 1]: its logarithm is finite
    const double u2 = uniforme();
    const double r = std::sqrt(-2 * std::log(u1));
    constexpr double deux_pi = 2 * 3.14159265358979323846;
    reserve_ = r * std::sin(deux_pi * u2);
    reserve_pleine_ = true;
    return r * std::cos(deux_pi * u2);
}

Erreur_enu Bruit_position::avancer(double dt_s, double sigma_m, double tau_s) {
    // The first error is drawn from the stationary law, so the run starts already in its regime.
    const double garde = premier_ || tau_s <= 0 ? 0.0 : std::exp(-std::fmax(dt_s, 0.0) / tau_s);
    const double neuf = std::sqrt(1 - garde * garde);
    premier_ = false;
    erreur_.est = garde * erreur_.est + neuf * sigma_m * gaussienne();
    erreur_.nord = garde * erreur_.nord + neuf * sigma_m * gaussienne();
    erreur_.haut = garde * erreur_.haut + neuf * 1.5 * sigma_m * gaussienne();
    return erreur_;
}
