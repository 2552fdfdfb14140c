#include "lecture_rafale.h"

#include <charconv>
#include <cmath>
#include <set>
#include <utility>

namespace {

// The fields between '$' (or '!') and '*', split at commas; the first is the address.
std::vector<std::string> champs(const std::string& ligne) {
    std::vector<std::string> sortie;
    std::size_t debut = ligne.find_first_of("$!");
    if (debut == std::string::npos)
        return sortie;
    std::size_t fin = ligne.find('*', debut);
    if (fin == std::string::npos)
        fin = ligne.find_first_of("\r\n", debut);
    if (fin == std::string::npos)
        fin = ligne.size();
    std::string corps = ligne.substr(debut + 1, fin - debut - 1);
    std::size_t i = 0;
    while (true) {
        const std::size_t virgule = corps.find(',', i);
        sortie.push_back(corps.substr(i, virgule == std::string::npos ? std::string::npos : virgule - i));
        if (virgule == std::string::npos)
            break;
        i = virgule + 1;
    }
    return sortie;
}

std::optional<double> reel(const std::string& s) {
    if (s.empty())
        return std::nullopt;
    double v = 0;
    const auto [fin, erreur] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (erreur != std::errc() || fin != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<int> entier(const std::string& s) {
    if (s.empty())
        return std::nullopt;
    int v = 0;
    const auto [fin, erreur] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (erreur != std::errc() || fin != s.data() + s.size())
        return std::nullopt;
    return v;
}

const std::string& champ(const std::vector<std::string>& c, std::size_t i) {
    static const std::string vide;
    return i < c.size() ? c[i] : vide;
}

std::optional<Point_geo> position(const std::vector<std::string>& c, std::size_t i) {
    const auto lat = lire_angle_nmea(champ(c, i), champ(c, i + 1));
    const auto lon = lire_angle_nmea(champ(c, i + 2), champ(c, i + 3));
    if (!lat || !lon || std::abs(*lat) > 90 || std::abs(*lon) > 180)
        return std::nullopt;
    return Point_geo{*lat, *lon};
}

Constellation_lue du_parleur(const std::string& parleur, int numero) {
    if (parleur == "GP")
        return numero >= 33 && numero <= 64 ? Constellation_lue::sbas : Constellation_lue::gps;
    if (parleur == "GL")
        return Constellation_lue::glonass;
    if (parleur == "GA")
        return Constellation_lue::galileo;
    if (parleur == "GB" || parleur == "BD")
        return Constellation_lue::beidou;
    // "GN" and others: the NMEA numbering.
    if (numero >= 1 && numero <= 32)
        return Constellation_lue::gps;
    if (numero >= 33 && numero <= 64)
        return Constellation_lue::sbas;
    if (numero >= 65 && numero <= 96)
        return Constellation_lue::glonass;
    return Constellation_lue::autre;
}

} // namespace

std::optional<double> lire_angle_nmea(const std::string& valeur, const std::string& hemisphere) {
    const auto v = reel(valeur);
    if (!v || *v < 0 || hemisphere.size() != 1)
        return std::nullopt;
    const double degres = std::floor(*v / 100);
    const double minutes = *v - degres * 100;
    if (minutes >= 60)
        return std::nullopt;
    const double angle = degres + minutes / 60;
    switch (hemisphere[0]) {
    case 'N':
    case 'E':
        return angle;
    case 'S':
    case 'W':
        return -angle;
    default:
        return std::nullopt;
    }
}

Rafale_lue lire_rafale(const std::vector<std::string>& lignes) {
    Rafale_lue r;
    std::optional<double> route, vitesse;
    std::vector<std::pair<std::string, Satellite_lu>> vus; // talker, satellite
    std::set<std::pair<std::string, int>> utilises;        // talker, number
    for (const std::string& ligne : lignes) {
        const std::vector<std::string> c = champs(ligne);
        if (c.empty() || c[0].size() < 5)
            continue;
        const std::string parleur = c[0].substr(0, 2);
        const std::string type = c[0].substr(2);
        std::optional<Point_geo> p;
        if (type == "GGA") {
            const auto qualite = entier(champ(c, 6));
            if (qualite && *qualite > 0)
                p = position(c, 2);
            if (p)
                r.fix = Fix_lu{*p, reel(champ(c, 9)), {}, {}};
        } else if (type == "RMC") {
            if (champ(c, 2) == "A")
                p = position(c, 3);
            if (p)
                r.fix = Fix_lu{*p, r.fix ? r.fix->altitude : std::nullopt, {}, {}};
            if (const auto v = reel(champ(c, 8)))
                route = v;
            if (const auto v = reel(champ(c, 7)))
                vitesse = v;
        } else if (type == "GLL") {
            if (champ(c, 6) != "V")
                p = position(c, 1);
            if (p)
                r.fix = Fix_lu{*p, r.fix ? r.fix->altitude : std::nullopt, {}, {}};
        } else if (type == "VTG") {
            if (const auto v = reel(champ(c, 1)))
                route = v;
            if (const auto v = reel(champ(c, 5)))
                vitesse = v;
        } else if (type == "GSV") {
            // Groups of four after the three counts; a lone field at the end is the signal's id.
            for (std::size_t i = 4; i + 3 < c.size(); i += 4) {
                const auto numero = entier(c[i]);
                if (!numero)
                    continue;
                Satellite_lu s;
                s.numero = *numero;
                s.constellation = du_parleur(parleur, *numero);
                s.elevation = reel(c[i + 1]);
                s.azimut = reel(c[i + 2]);
                s.snr = entier(c[i + 3]);
                vus.emplace_back(parleur, s);
            }
            if (!r.ciel)
                r.ciel.emplace();
        } else if (type == "GSA") {
            for (std::size_t i = 3; i <= 14 && i < c.size(); ++i)
                if (const auto numero = entier(c[i]))
                    utilises.emplace(parleur, *numero);
        }
    }
    if (r.fix) {
        r.fix->route = route;
        r.fix->vitesse = vitesse;
    }
    if (r.ciel) {
        for (auto& [parleur, s] : vus) {
            s.utilise = utilises.count({parleur, s.numero}) || utilises.count({"GN", s.numero});
            r.ciel->push_back(s);
        }
    }
    return r;
}
