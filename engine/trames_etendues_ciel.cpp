#include "trames_etendues_ciel.h"

#include "format.h"
#include "options_ciel.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// GPS, GLONASS, Galileo, BeiDou, QZSS, NavIC.
constexpr size_t modes_4_11 = 6, modes_2_3 = 2;

} // namespace

std::optional<Ecarts_gst> ecarts_gst(const Champs_trame& a, const Champs_gnss& g, double bruit_m) {
    std::optional<Ecarts_gst> e = ecarts_gst(a);
    if (!e) {
        return e;
    }
    if (bruit_m > 0) {
        const long double hdop = *nombre_champ(a.HDOP_trame);
        const long double horizontal = std::sqrt(2.0L) * bruit_m;
        e->latitude = e->longitude = bruit_m;
        e->altitude = 1.5L * bruit_m;
        e->rms = hdop > 0 ? horizontal / hdop : horizontal;
        return e;
    }
    const std::optional<long double> vdop = nombre_champ(g.VDOP);
    if (g.constellations != 0 && vdop) {
        e->altitude = *vdop * erreur_pseudodistance_m;
    }
    return e;
}

std::string modes_gns(const Champs_trame& a, const Champs_gnss& g, Version_nmea version) {
    if (g.constellations == 0) {
        return modes_gns(a, version);
    }
    size_t n = modes_2_3;
    for (size_t k = 0; k < nb_constellations; ++k) {
        if (g.constellations & bit_constellation(static_cast<Constellation>(k)))
            n = std::max(n, k + 1);
    }
    std::string modes(version == Version_nmea::v4_11 ? modes_4_11 : n, 'N');
    if (a.Qualite_trame == "0") {
        return modes;
    }
    for (const Satellite& s : g.en_vue) {
        if (s.utilise)
            modes[static_cast<size_t>(s.constellation)] = 'A';
    }
    return modes;
}
