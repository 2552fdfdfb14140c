#pragma once
// The sentences beyond the seven of a plain receiver: true heading (HDT), error statistics (GST),
// fix data per constellation (GNS), informational text (TXT), and the fields NMEA 4.11 adds to
// the others.
#include "trames.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The layout of the sentences: 2.3 (the default), or 4.11 with the navigational status of RMC and
// GNS, the system ID of GSA and the signal ID of GSV.
enum class Version_nmea { v2_3, v4_11 };

// GPS in NMEA 4.11's system IDs (GSA) and L1 C/A in its signal IDs (GSV): the sky is GPS only.
inline constexpr std::string_view systeme_gps = "1", signal_gps_l1 = "1";
// The navigational status of RMC and GNS: "S" (safe) with a valid fix, "V" (not valid) without.
// Listeners take a GNS with "V" for no fix at all.
std::string_view statut_navigation(const Champs_trame& a);

// The sentence with `champs` added at its end and its checksum made again.
std::string avec_champs(const std::string& trame, std::initializer_list<std::string_view> champs,
                        Somme_controle somme);

// The course over ground as the true heading: the simulated vessel points where it goes.
std::string composer_HDT(const Champs_tick& c, Somme_controle somme = Somme_controle::CS,
                         Talker talker = Talker::GP);

// One-sigma errors in metres, from HDOP over a pseudorange error of `erreur_pseudodistance_m`:
// horizontal HDOP x it shared by latitude and longitude, vertical 1.5 x HDOP x it (the VDOP GSA
// gives). Nothing without HDOP.
inline constexpr long double erreur_pseudodistance_m = 3.0L;
struct Ecarts_gst {
    long double rms = 0, latitude = 0, longitude = 0, altitude = 0;
};
std::optional<Ecarts_gst> ecarts_gst(const Champs_trame& a);
// Time, RMS, the error ellipse (circular: both axes the latitude's, orientation 0), then the
// latitude, longitude and altitude deviations; only the time without a fix.
std::string composer_GST(const Champs_tick& c, Somme_controle somme = Somme_controle::CS,
                         Talker talker = Talker::GP);
// The same with the deviations given (none: only the time).
std::string composer_GST(const Champs_tick& c, const std::optional<Ecarts_gst>& e, Somme_controle somme,
                         Talker talker);

// One mode character per constellation, GPS first ("A" with a fix, "N" without), then "N" for
// GLONASS, and in 4.11 for Galileo, BeiDou, QZSS and NavIC.
std::string modes_gns(const Champs_trame& a, Version_nmea version);
std::string composer_GNS(const Champs_tick& c, Version_nmea version = Version_nmea::v2_3,
                         Somme_controle somme = Somme_controle::CS, Talker talker = Talker::GP);
// The same with the mode characters given.
std::string composer_GNS(const Champs_tick& c, std::string_view modes, Version_nmea version,
                         Somme_controle somme, Talker talker);

// One sentence of one informational text (type 02, a notice).
std::string composer_TXT(std::string_view texte, Somme_controle somme = Somme_controle::CS,
                         Talker talker = Talker::GP);
// What the receiver says of its status in this burst: "ANTENNA OK" at the first burst (then
// "FIX LOST" when it starts without a fix), "FIX LOST" and "FIX OK" when the fix goes and comes
// back, nothing otherwise. `annonce` keeps the status told (-1 before the first burst).
std::vector<std::string> annonce_statut(int8_t& annonce, bool fix);
