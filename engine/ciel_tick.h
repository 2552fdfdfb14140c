#pragma once
// The sky from orbits and the position's error, applied to one burst's fields.
#include "ciel_calcule.h"
#include "etat_ciel.h"
#include "options_ciel.h"
#include "trames.h"
#include "trames_gnss.h"

#include <cstdint>

// The burst's instant: the time of day in use (`secondes_du_jour`, `decalage_utc_s` ahead of UTC)
// on the date of the date field (ddmmyy, 1 January 2000 when it is not one), in GPS seconds.
double instant_gps(const std::string& date_trame, double secondes_du_jour, int32_t decalage_utc_s);

// The same for a burst of a run: when the time of day went past midnight (`minuit`) and the date
// field did not follow, the day is counted all the same, so the sky goes on instead of going back
// a day. A new date field drops what was counted.
double instant_rafale(Etat_ciel& etat, const std::string& date_trame, double secondes_du_jour,
                      int32_t decalage_utc_s, bool minuit);

// Adds the error to the emitted position (latitude, longitude, altitude fields) after `dt_s`
// seconds, and keeps the true and the emitted position in `etat.dernier`.
void bruiter_position(Etat_ciel& etat, Champs_tick& champs, const Options_ciel& options,
                      const Position_geo& vraie, double dt_s);

// The sky at GPS time `t` seen from `vraie`: kept in `etat.dernier`, and written into GGA's
// satellites and HDOP and into the satellite fields. Fewer than four in view is no fix.
Champs_gnss champs_gnss_orbites(Etat_ciel& etat, Champs_tick& champs, const Options_ciel& options,
                                const Position_geo& vraie, double t);
