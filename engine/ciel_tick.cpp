#include "ciel_tick.h"

#include "format.h"

#include <GeographicLib/LocalCartesian.hpp>

#include <algorithm>

namespace {

std::string deux_chiffres(int32_t n) {
    return texte_zeros(static_cast<uint64_t>(std::clamp(n, 0, 99)), 2);
}

bool chiffres(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

double instant_gps(const std::string& date_trame, double secondes_du_jour, int32_t decalage_utc_s) {
    int jour = 1, mois = 1, annee = 2000;
    if (date_trame.size() == 6 && chiffres(date_trame)) {
        const int j = std::stoi(date_trame.substr(0, 2)), m = std::stoi(date_trame.substr(2, 2));
        if (j >= 1 && j <= 31 && m >= 1 && m <= 12) {
            jour = j;
            mois = m;
            annee = 2000 + std::stoi(date_trame.substr(4, 2));
        }
    }
    return temps_gps(annee, mois, jour, secondes_du_jour - decalage_utc_s);
}

double instant_rafale(Etat_ciel& etat, const std::string& date_trame, double secondes_du_jour,
                      int32_t decalage_utc_s, bool minuit) {
    if (date_trame != etat.date_precedente)
        etat.jours_ajoutes = 0;
    else if (minuit)
        ++etat.jours_ajoutes;
    etat.date_precedente = date_trame;
    return instant_gps(date_trame, secondes_du_jour, decalage_utc_s) + etat.jours_ajoutes * 86400.0;
}

void bruiter_position(Etat_ciel& etat, Champs_tick& champs, const Options_ciel& options,
                      const Position_geo& vraie, double dt_s) {
    Ciel_calcule& c = etat.dernier;
    c.vraie = vraie;
    c.emise = vraie;
    if (options.bruit_m <= 0)
        return;
    if (!etat.bruit.demarre())
        etat.bruit.demarrer(options.bruit_graine);
    const Erreur_enu e = etat.bruit.avancer(dt_s, options.bruit_m, options.bruit_tau_s);
    const GeographicLib::LocalCartesian local(vraie.latitude, vraie.longitude, vraie.altitude);
    local.Reverse(e.est, e.nord, e.haut, c.emise.latitude, c.emise.longitude, c.emise.altitude);
    champs.latitude = champs_latitude(c.emise.latitude);
    champs.longitude = champs_longitude(c.emise.longitude);
    if (!champs.autres.Altitude_trame.empty())
        champs.autres.Altitude_trame = texte_fixe(c.emise.altitude, 0, 0);
}

Champs_gnss champs_gnss_orbites(Etat_ciel& etat, Champs_tick& champs, const Options_ciel& options,
                                const Position_geo& vraie, double t) {
    const Position_geo emise = etat.dernier.emise;
    etat.dernier = calculer_ciel(options, vraie, t);
    etat.dernier.emise = emise;
    const Ciel_calcule& ciel = etat.dernier;

    Champs_trame& a = champs.autres;
    const bool fix = a.Qualite_trame == "1" && ciel.dops.has_value();
    Champs_gnss g;
    g.constellations = options.constellations;
    for (const Satellite_vu& s : ciel.en_vue) {
        Satellite v;
        v.prn = s.numero_nmea;
        v.elevation = static_cast<int32_t>(std::lround(s.elevation));
        v.azimut = static_cast<int32_t>(std::lround(s.azimut)) % 360;
        v.snr = s.snr;
        v.utilise = fix && s.utilise;
        v.constellation = s.constellation;
        if (v.utilise)
            g.prn.push_back(deux_chiffres(v.prn));
        g.en_vue.push_back(v);
    }
    if (!fix) {
        // As a receiver without a fix says: no satellite used, no dilution.
        a.Qualite_trame = "0";
        a.Statut_trame = "V";
        a.Nb_sat_trame = "00";
        a.HDOP_trame.clear();
        g.mode_fix = "1";
    } else {
        a.Nb_sat_trame = deux_chiffres(ciel.nb_utilises);
        g.mode_fix = "3";
        g.PDOP = texte_fixe(std::min(ciel.dops->PDOP, 99.9), 1, 0);
        g.HDOP = texte_fixe(std::min(ciel.dops->HDOP, 99.9), 1, 0);
        g.VDOP = texte_fixe(std::min(ciel.dops->VDOP, 99.9), 1, 0);
        a.HDOP_trame = g.HDOP;
    }
    const std::string& d = a.Date_trame;
    if (d.size() == 6 && chiffres(d)) {
        g.jour = d.substr(0, 2);
        g.mois = d.substr(2, 2);
        g.annee = "20" + d.substr(4, 2);
    }
    return g;
}
