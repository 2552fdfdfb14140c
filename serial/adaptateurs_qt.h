#pragma once
// The engine's send operation over our serial component.
#include "emission.h"
#include "ligne_serie.h"

class CommPortDriver;

// The send operation of the serial component, as the emission sees it: nothing waits for the
// line. A burst (or, without bursts, a sentence) goes in whole when the line has taken
// everything before it, and is held back whole otherwise.
class Port_comm : public Port_envoi {
public:
    explicit Port_comm(CommPortDriver& port) : port_(port) {}
    int32_t envoyer(const char* octets, int32_t nombre) override;
    Etat_ligne etat_ligne(int32_t nombre) override;
    void nouvelle_rafale(bool sautee) override;

private:
    CommPortDriver& port_;
    bool par_rafale_ = false; // bursts are announced
    bool a_decider_ = true;   // the next sentence opens a burst
    bool sautee_ = false;
    bool retenue_ = false; // this burst is held back
};
