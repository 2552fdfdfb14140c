#pragma once
// GST and GNS as the sky and the position's error of the burst make them: the error's own
// deviations, the orbit sky's dilutions, a mode character per constellation in use.
#include "trames_etendues.h"
#include "trames_gnss.h"

#include <optional>
#include <string>

// With an error of `bruit_m` metres on: its deviations (north and east `bruit_m`, altitude 1.5
// times it), the ellipse circular, and the pseudorange RMS that gives them through HDOP. Without,
// from the orbit sky's HDOP and VDOP; with the fixed sky, the HDOP rule of ecarts_gst. Nothing
// without HDOP (no fix).
std::optional<Ecarts_gst> ecarts_gst(const Champs_trame& a, const Champs_gnss& g, double bruit_m);

// With the orbit sky: "A" for each constellation with a satellite used, "N" for the others, in
// NMEA's order (GPS, GLONASS, Galileo, BeiDou, then QZSS and NavIC in 4.11); in 2.3 at least GPS
// and GLONASS, up to the last constellation chosen. With the fixed sky, modes_gns.
std::string modes_gns(const Champs_trame& a, const Champs_gnss& g, Version_nmea version);
