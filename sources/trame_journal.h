#pragma once
// What a log's line says as NMEA 0183: whether it is a sentence, the time it carries, whether
// its checksum is right, and the same sentence stamped with another instant.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Begins with '$' or '!' and holds only printable ASCII.
bool est_trame(std::string_view ligne);

// A line of our own log with the fault it carries marked after it ("... [défaut : ...]", in
// Windows-1252): the bytes that went out, without the mark; nothing for a sentence that was
// dropped. Any other line as it is.
std::optional<std::string_view> sans_marque_defaut(std::string_view ligne);

// The address field without its '$' or '!' ("GPRMC", "PGRMZ", "AIVDM").
std::string_view adresse_trame(std::string_view trame);

// Milliseconds of the day of the sentence's UTC time field (RMC, GGA, GLL, GNS, ZDA, GBS, GST,
// GRS, any talker); nothing when it has none or it is empty or does not read.
std::optional<int64_t> heure_trame(std::string_view trame);

// A part after the first of a message in several sentences (GSV, AIS): it continues the one
// before it.
bool suite_de_message(std::string_view trame);

// Ends with '*' and two hexadecimal digits that are the XOR of the bytes between the first
// character and the '*'.
bool somme_juste(std::string_view trame);

// A UTC instant as milliseconds since 1970-01-01.
struct Instant_utc {
    int64_t ms = 0;
};

// The sentence with its time field (same number of decimals) and, in RMC and ZDA, its date set
// to `instant`, its checksum computed again. A sentence whose checksum is not right, or that
// carries no time, is given back as it is.
std::string restampee(std::string_view trame, Instant_utc instant);
