#include "valeurs_rafale.h"

#include "format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The text, and the number it writes.
Valeur_rafale lue(const std::string& texte) {
    return {texte, nombre_champ(texte)};
}

// A value the built-in sentences do not carry: empty when its sentence field is (no fix).
Valeur_rafale calculee(bool vide, long double v, int decimales) {
    if (vide) {
        return {};
    }
    return {texte_fixe(v, decimales, 0), v};
}

} // namespace

Valeurs_rafale valeurs_rafale(const Etat_simulation& etat, const Champs_tick& champs, int32_t rafale) {
    const Mouvement_realise& m = etat;
    return valeurs_rafale(etat, champs, rafale,
                          {static_cast<double>(m.Lat_courante), static_cast<double>(m.Long_courante),
                           static_cast<double>(m.Altitude_courante)});
}

Valeurs_rafale valeurs_rafale(const Etat_simulation& etat, const Champs_tick& champs, int32_t rafale,
                              const Position_geo& emise) {
    const Champs_trame& a = champs.autres;
    const Mouvement_realise& m = etat;
    const bool sans_vitesse = a.Vitesse_kmh_trame.empty();
    Valeurs_rafale v;
    auto poser = [&v](Valeur_gabarit n, Valeur_rafale valeur) {
        v[static_cast<size_t>(n)] = std::move(valeur);
    };
    poser(Valeur_gabarit::time, {a.Champ_heure, {}});
    poser(Valeur_gabarit::date, {a.Date_trame, {}});
    poser(Valeur_gabarit::lat, {champs.latitude.champ, {}});
    poser(Valeur_gabarit::ns, {champs.latitude.hemisphere_trame, {}});
    poser(Valeur_gabarit::lon, {champs.longitude.champ, {}});
    poser(Valeur_gabarit::ew, {champs.longitude.hemisphere_trame, {}});
    poser(Valeur_gabarit::lat_deg, calculee(champs.latitude.champ.empty(), emise.latitude, 7));
    poser(Valeur_gabarit::lon_deg, calculee(champs.longitude.champ.empty(), emise.longitude, 7));
    poser(Valeur_gabarit::alt,
          {a.Altitude_trame,
           a.Altitude_trame.empty() ? std::nullopt : std::optional<long double>(emise.altitude)});
    poser(Valeur_gabarit::speed_kn, {a.Vitesse_noeuds_trame, a.Vitesse_noeuds});
    poser(Valeur_gabarit::speed_kmh, {a.Vitesse_kmh_trame, static_cast<long double>(m.V_fond)});
    poser(Valeur_gabarit::speed_ms, calculee(sans_vitesse, m.V_fond / 3.6L, 2));
    poser(Valeur_gabarit::course, lue(a.Route_trame));
    poser(Valeur_gabarit::climb, calculee(sans_vitesse, m.V_montee, 0));
    // Two digits, as GGA writes them from the orbit sky (the fixed sky's GGA writes 12 as "012").
    const std::optional<long double> sats = nombre_champ(a.Nb_sat_trame);
    poser(
        Valeur_gabarit::sats,
        {sats ? texte_zeros(static_cast<uint64_t>(std::clamp(*sats, 0.0L, 99.0L)), 2) : a.Nb_sat_trame, {}});
    poser(Valeur_gabarit::hdop, lue(a.HDOP_trame));
    poser(Valeur_gabarit::quality, {a.Qualite_trame, {}});
    poser(Valeur_gabarit::status, {a.Statut_trame, {}});
    poser(Valeur_gabarit::count, {std::to_string(rafale), {}});
    return v;
}

std::string composer_gabarit(const Gabarit& g, const Valeurs_rafale& valeurs, Somme_controle somme) {
    const std::string corps = developper(g, valeurs);
    std::string t;
    t.reserve(corps.size() + 4);
    t += g.debut;
    t += corps;
    t += '*';
    t += somme == Somme_controle::NMEA ? somme_nmea(corps) : "CS";
    return t;
}
