#pragma once
// The timed schedule at a rate, or locked to the clock's seconds: each burst armed for its own
// slot on the clock's grid, so the first byte leaves right after the instant its time fields
// name. The delay fault holds a burst back after its slot was captured.
#include "minuterie_precise.h"

#include <cstdint>
#include <functional>
#include <memory>

class Calendrier_precis {
public:
    struct Reglage {
        int32_t periode_ms = 1000; // between two bursts
        int32_t grille_ms = 1000;  // the slots sit on the multiples of it since the epoch
        int32_t retard_ms = 0;     // each burst held back by this much after its slot
    };

    explicit Calendrier_precis(std::unique_ptr<Minuterie_precise> minuterie);
    ~Calendrier_precis();
    Calendrier_precis(const Calendrier_precis&) = delete;
    Calendrier_precis& operator=(const Calendrier_precis&) = delete;

    // As soon as the next slot is known (at the start, and right after each burst), with the
    // slot's instant: the moment to compose its burst, when the timer allows it; never with the
    // delay fault.
    void sur_preparation(std::function<void(int64_t creneau_us)> action) { preparation_ = std::move(action); }
    // At the slot itself, with the slot's instant: the moment to read the clock.
    void sur_creneau(std::function<void(int64_t creneau_us)> action) { creneau_ = std::move(action); }
    // The burst, at the slot or after its delay.
    void sur_rafale(std::function<void()> action) { rafale_ = std::move(action); }

    // The first slot at or after now; while on, only the settings change (from the next slot on).
    void demarrer(const Reglage& reglage);
    void regler(const Reglage& reglage) { reglage_ = reglage; }
    // Nothing is delivered afterwards.
    void arreter();
    bool actif() const { return actif_; }
    // One burst this long from now, outside the slots (the whole-second schedule's delay fault).
    void differer(int32_t retard_ms, std::function<void()> action);

    // A burst given to differer() has not left yet.
    bool differee() const { return attente_ == Attente::unique; }

    const Reglage& reglage() const { return reglage_; }
    Minuterie_precise& minuterie() { return *minuterie_; }

private:
    enum class Attente { rien, creneau, retard, unique };
    void echeance();
    void armer_suivant();
    // The slot creneau_us_, its burst composed first when it may be.
    void armer_creneau();

    std::unique_ptr<Minuterie_precise> minuterie_;
    std::function<void(int64_t)> preparation_;
    std::function<void(int64_t)> creneau_;
    std::function<void()> rafale_;
    std::function<void()> unique_;
    Reglage reglage_;
    bool actif_ = false;
    Attente attente_ = Attente::rien;
    int64_t creneau_us_ = 0; // the slot in progress
    unsigned departs_ = 0;
};

// The first multiple of `grille_us` strictly after `t_us`.
int64_t creneau_suivant_us(int64_t t_us, int64_t grille_us);
