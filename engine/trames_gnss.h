#pragma once
// The sentences beyond GGA, VTG and RMC: satellites and dilution (GSA), sky (GSV), position (GLL),
// date and time (ZDA).
#include "ciel.h"
#include "etat_simulation.h"
#include "trames.h"

#include <string>
#include <vector>

// Fields of GSA, GSV and ZDA, rebuilt at every tick.
struct Champs_gnss {
    std::string mode_fix;         // "1" no fix, "2" 2D, "3" 3D
    std::vector<std::string> prn; // PRNs in use, two digits each, at most 12
    std::string PDOP, HDOP, VDOP; // HDOP is the GGA field; empty without a fix
    std::vector<Satellite> en_vue;
    std::string jour, mois, annee; // dd, mm, yyyy from the date field; empty when it is not ddmmyy
    std::string zone_heures = "00", zone_minutes = "00"; // ZDA's local zone, UTC's by default
    // The sky from orbits: the constellations chosen (bits of bit_constellation), the satellites
    // in view listed constellation by constellation. 0: the fixed sky.
    uint32_t constellations = 0;
};

// ZDA's local zone for local time `decalage_s` seconds ahead of UTC (behind when negative): hours
// -13 .. 13 with their sign, minutes 00 .. 59 taking the hours' sign ("-03","30" is 3 h 30 min
// behind). A zone beyond 13 h 59 min leaves both fields empty rather than a wrong value.
void fixer_zone_zda(Champs_gnss& g, int32_t decalage_s);

// From the tick's other fields (fix, HDOP, date) and the sky. A valid fix is 3D with four
// satellites in use or more, 2D with fewer.
Champs_gnss champs_gnss(const Champs_trame& autres, std::vector<Satellite> ciel);

std::string composer_GSA(const Champs_gnss& g, Somme_controle somme = Somme_controle::CS,
                         Talker talker = Talker::GP);
// One sentence per four satellites in view, one with a count of 0 when none is. Its talker names
// the satellites' constellation, GPS, whatever the talker of the other sentences; a satellite not
// tracked has an empty SNR field.
std::vector<std::string> composer_GSV(const Champs_gnss& g, Somme_controle somme = Somme_controle::CS);
std::string composer_GLL(const Champs_tick& c, Somme_controle somme = Somme_controle::CS,
                         Talker talker = Talker::GP);
// The time field is the one the time option chose; the zone fields say which zone it is in.
std::string composer_ZDA(const Champs_tick& c, const Champs_gnss& g,
                         Somme_controle somme = Somme_controle::CS, Talker talker = Talker::GP);

// NMEA 0183's limit: 82 characters from '$' to the LF, CR LF included.
inline constexpr size_t longueur_max_nmea = 82;
inline bool tient_dans_nmea(const std::string& trame) {
    return trame.size() + 2 <= longueur_max_nmea;
}
