#pragma once
// Reals kept with a 40-bit significand: computed in extended precision, rounded when stored.
#include <cfloat>

static_assert(LDBL_MANT_DIG == 64, "extended precision (64-bit significand) long double required");

// Rounds to 40 significant bits, halves away from zero; below 2^-128 gives +0; throws
// Erreur_debordement beyond the largest magnitude.
long double arrondi_reel48(long double v);

class Reel48 {
public:
    Reel48() = default;
    Reel48(long double v) : v_(arrondi_reel48(v)) {}
    operator long double() const { return v_; }

private:
    long double v_ = 0.0L;
};
