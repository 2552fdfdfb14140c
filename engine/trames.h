#pragma once
// Composition of the sentences: a name and its fields, joined and closed in one place.
#include "champs_position.h"
#include "champs_trame.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// What follows '*': the literal "CS" (the default), or the NMEA 0183 checksum.
enum class Somme_controle { CS, NMEA };

// Talker ID that opens every sentence name: GPS only, or a combined GNSS receiver.
enum class Talker { GP, GN };

// Latitude and longitude fields of one tick, with the other fields.
struct Champs_tick {
    Champs_position latitude, longitude;
    Champs_trame autres;
};

// "$" name "," fields joined by "," "*" checksum; no CR LF.
std::string composer_trame(std::string_view nom, std::initializer_list<std::string_view> champs,
                           Somme_controle somme = Somme_controle::CS);
// The same for a list of fields whose length is known only at run time.
std::string composer_trame(std::string_view nom, std::span<const std::string_view> champs,
                           Somme_controle somme = Somme_controle::CS);

// Two upper-case hexadecimal digits of the XOR of every byte of the body (between '$' and '*').
std::string somme_nmea(std::string_view corps);

// The talker's two letters, then the sentence type: "GP" and "GGA" give "GPGGA".
std::string nom_trame(Talker talker, std::string_view type);

// An empty Altitude_trame (no fix) leaves the altitude, the geoid separation and their units empty.
std::string composer_GPGGA(const Champs_tick& c, Somme_controle somme = Somme_controle::CS,
                           Talker talker = Talker::GP);
std::string composer_GPVTG(const Champs_tick& c, Somme_controle somme = Somme_controle::CS,
                           Talker talker = Talker::GP);
std::string composer_GPRMC(const Champs_tick& c, Somme_controle somme = Somme_controle::CS,
                           Talker talker = Talker::GP);
