#pragma once
// What the operator can change in the output. Every default keeps the receiver's plain behaviour:
// the three sentences, the "CS" checksum, local time, one fix a second or slower.
#include "gabarit.h"
#include "options_ciel.h"
#include "suivi_itineraire.h"
#include "trames.h"
#include "trames_etendues.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// How the position follows the heading: one minute of longitude per nautical mile at every
// latitude, or a rhumb line on the WGS84 ellipsoid.
enum class Mouvement { plat, ellipsoide };

// The sentences a burst carries: one flag per row of the sentence table, read when the
// sentence's turn comes. GGA, VTG and RMC are the window's three check boxes.
struct Selection_trames {
    bool GSA = false, GSV = false, GLL = false, ZDA = false;
    bool GGA = true, VTG = true, RMC = true;
    bool HDT = false, GST = false, GNS = false, TXT = false;
    // One of the sentences beyond GGA, VTG and RMC.
    bool une_au_moins() const { return GSA || GSV || GLL || ZDA || HDT || GST || GNS || TXT; }
};
// The name the receiver options know the record by.
using Trames_gnss = Selection_trames;

// Faults injected on purpose, to see what the equipment does with them.
struct Defauts {
    bool fix_perdu = false;   // sent as a receiver without a fix sends
    int32_t somme_fausse = 0; // every N-th sentence with a wrong checksum (NMEA checksum only); 0: never
    int32_t coupee = 0;       // every N-th sentence cut in the middle
    int32_t supprimee = 0;    // every N-th sentence not sent
    int32_t retard_ms = 0;    // each burst held back by this much (the schedule's part)
    bool un_au_moins() const {
        return fix_perdu || somme_fausse > 0 || coupee > 0 || supprimee > 0 || retard_ms > 0;
    }
};

// A recorded log replayed in place of the simulation: its pace and what is done at its end.
struct Options_rejeu {
    int32_t acceleration_milliemes = 1000; // --speedup x 1000: the log's time divided by it
    int32_t ecart_max_ms = 5000;           // a longer gap between two epochs counts as one second
    bool boucle = false;                   // again from the start at the end
    bool restamper = false;                // time and date fields set to now, checksum again
    bool en_pause = false;                 // held at the next epoch until resumed
};

// The route followed in place of the dead reckoning; none while `fichier` is empty.
struct Options_itineraire {
    std::string fichier; // UTF-8
    int32_t partie = 0;  // the N-th route or track of a GPX file; 0: the first with points
    Reglage_suivi suivi;
    bool en_pause = false; // the receiver held where it is, the track's time stopped
};

struct Options_sortie {
    Somme_controle somme = Somme_controle::CS;
    bool heure_utc = false;    // time captures in UTC instead of local time
    bool date_du_jour = false; // the date field from today's date instead of the day/month/year fields
    Talker talker = Talker::GP;
    // Fixes a second: 0 leaves the repetition field in whole seconds in charge; 1, 2, 5 or 10 give
    // hundredths in the time fields and the motion over the milliseconds elapsed.
    int32_t cadence = 0;
    bool aligne_seconde = false; // bursts locked to the clock's second boundaries; implied by a rate
    Selection_trames trames;
    Defauts defauts;
    Mouvement mouvement = Mouvement::plat;
    // The standard receiver: with no variation given, RMC's magnetic variation is unknown (empty).
    bool standard = false;
    // Magnetic variation given, tenths of a degree, east positive: RMC carries it and VTG's
    // magnetic track is the true track corrected by it.
    std::optional<int32_t> variation_dixiemes;
    // The sky from orbits and the position's error; off by default.
    Options_ciel ciel;
    Options_rejeu rejeu;
    Version_nmea version = Version_nmea::v2_3;
    // The operator's own sentences, sent after the built-in ones in this order.
    std::vector<Gabarit> gabarits;
    Options_itineraire itineraire;
};
