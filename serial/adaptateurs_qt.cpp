#include "adaptateurs_qt.h"

#include "comm_port_driver.h"

int32_t Port_comm::envoyer(const char* octets, int32_t nombre) {
    return port_.Deposer(octets, nombre);
}

void Port_comm::nouvelle_rafale(bool sautee) {
    par_rafale_ = true;
    a_decider_ = true;
    sautee_ = sautee;
}

Etat_ligne Port_comm::etat_ligne(int32_t) {
    if (port_.perdu())
        return Etat_ligne::perdue;
    if (!port_.connected())
        return Etat_ligne::ferme;
    if (a_decider_ || !par_rafale_) {
        a_decider_ = false;
        retenue_ = !sautee_ && port_.sortieRetenue();
    }
    if (sautee_)
        return Etat_ligne::sautee;
    return retenue_ ? Etat_ligne::bloquee : Etat_ligne::libre;
}
