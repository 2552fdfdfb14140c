#pragma once
// Arithmetic of the timed schedule at a rate: the instants locked to the clock's seconds, and
// whether a burst fits the line in its period.
#include <cstdint>

// Period of a rate in milliseconds (1, 2, 5 or 10 fixes a second divide a second exactly).
int32_t periode_ms(int32_t cadence);

// The first instant strictly after `maintenant_ms` that is a whole multiple of the period,
// counted from midnight: with a period that divides a second, every second boundary is one.
int64_t prochaine_echeance_ms(int64_t maintenant_ms, int32_t periode_ms);

// Time the bytes take on a line of `baud` bits a second, 8 data bits and 2 stop bits with the
// start bit: 11 bits a byte.
double duree_sur_la_ligne_ms(int64_t octets, int32_t baud);

// Whether a burst of this many bytes (CR LF included) leaves the line idle before the next one.
bool tient_sur_la_ligne(int64_t octets_par_rafale, int32_t periode_ms, int32_t baud);
