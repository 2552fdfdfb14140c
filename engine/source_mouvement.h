#pragma once
// The motion seam: what the operator asks apart from what the motion did, and a source that takes
// a step from the one to the other. Every sentence field reads what the motion did; a keystroke
// changes only what is asked.
#include "reel48.h"

#include <cstdint>
#include <memory>

// What the operator asks: speed (km/h), vertical speed (m/s) and heading (whole degrees, then the
// digits after the point).
struct Demande_mouvement {
    int32_t V_Horizontale = 0, V_Verticale = 0, Route = 0, Route_10 = 0;
};

// What the motion did: position, altitude, distance travelled, and the course, speed and climb
// rate over ground the sentences carry. The course is written as the heading is: whole degrees,
// then the digits after the point.
struct Mouvement_realise {
    Reel48 Lat_courante, Long_courante, Altitude_courante, Distance;
    int32_t Route_fond = 0, Route_10_fond = 0;
    int32_t V_fond = 0;   // km/h
    int32_t V_montee = 0; // m/s
};

// The time one step covers: whole seconds, or milliseconds at a rate above one fix a second.
struct Duree_pas {
    int32_t Delta_t = 0;
    int32_t Delta_t_ms = 0;
    bool au_milliseconde = false;
};

// Where the motion comes from. A source keeps its own state (a pole passed, a leg, a cursor):
// the shared record holds only what it asked and what it got.
class Source_mouvement {
public:
    virtual ~Source_mouvement() = default;
    virtual std::unique_ptr<Source_mouvement> copie() const = 0;
    // At validation, from the initial fix `depart`: the source forgets its own state.
    virtual Mouvement_realise demarrer(const Demande_mouvement& demande, const Mouvement_realise& depart) = 0;
    // One step of `duree` from `avant`, as `demande` asks.
    virtual Mouvement_realise pas(const Demande_mouvement& demande, const Duree_pas& duree,
                                  const Mouvement_realise& avant) = 0;
};

// The source a state holds; a copy of the state gets a copy of the source, with its own state.
class Source_detenue {
public:
    Source_detenue() = default;
    explicit Source_detenue(std::unique_ptr<Source_mouvement> source) : source_(std::move(source)) {}
    Source_detenue(const Source_detenue& autre) : source_(autre.source_ ? autre.source_->copie() : nullptr) {}
    Source_detenue& operator=(const Source_detenue& autre) {
        if (this != &autre)
            source_ = autre.source_ ? autre.source_->copie() : nullptr;
        return *this;
    }
    Source_detenue(Source_detenue&&) noexcept = default;
    Source_detenue& operator=(Source_detenue&&) noexcept = default;

    Source_mouvement* get() const { return source_.get(); }
    void remplacer(std::unique_ptr<Source_mouvement> source) { source_ = std::move(source); }

private:
    std::unique_ptr<Source_mouvement> source_;
};
