#pragma once
// An error on the emitted position, correlated in time as a first-order Gauss-Markov process:
// each component keeps exp(-dt/tau) of its value and gets the rest of its variance afresh.
#include <cstdint>
#include <random>

struct Erreur_enu {
    double est = 0, nord = 0, haut = 0; // metres
};

class Bruit_position {
public:
    // `graine` 0 takes one from the system.
    void demarrer(uint32_t graine);
    bool demarre() const { return demarre_; }
    // The error after `dt_s` seconds, for a deviation of `sigma_m` horizontally (each of north
    // and east) and 1.5 times that vertically.
    Erreur_enu avancer(double dt_s, double sigma_m, double tau_s);
    const Erreur_enu& erreur() const { return erreur_; }

private:
    // Box-Muller on the generator's own bits, so a seed gives the same bytes everywhere.
    double gaussienne();

    std::mt19937_64 generateur_;
    bool demarre_ = false, premier_ = true;
    bool reserve_pleine_ = false;
    double reserve_ = 0;
    Erreur_enu erreur_;
};
