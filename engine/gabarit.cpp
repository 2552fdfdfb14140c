#include "gabarit.h"

#include "format.h"

const std::array<std::string_view, nb_valeurs_gabarit> noms_valeurs_gabarit = {
    "time",      "date",     "lat",    "ns",    "lon",  "ew",   "lat_deg", "lon_deg", "alt",   "speed_kn",
    "speed_kmh", "speed_ms", "course", "climb", "sats", "hdop", "quality", "status",  "count",
};

namespace {

// Widest text of each value without decimals given, and the digits before the point of those that
// take decimals (sign included): from the ranges the options and the window allow.
struct Largeur {
    size_t sans_format;
    size_t avant_virgule; // 0: takes no decimals
};
constexpr Largeur largeurs[nb_valeurs_gabarit] = {
    {9, 0},  // time: hhmmss.ss
    {6, 0},  // date: ddmmyy
    {9, 0},  // lat: ddmm.mmmm
    {1, 0},  // ns
    {10, 0}, // lon: dddmm.mmmm
    {1, 0},  // ew
    {11, 3}, // lat_deg: -89.1234567
    {12, 4}, // lon_deg: -179.1234567
    {6, 7},  // alt: whole metres, a climb for days goes past 90 000
    {6, 4},  // speed_kn: 999 km/h is 539.41
    {5, 4},  // speed_kmh
    {6, 3},  // speed_ms: 277.50
    {5, 3},  // course: 359.9
    {3, 3},  // climb: -10 .. 50 m/s
    {3, 0},  // sats: "0" then the count
    {4, 2},  // hdop: 99.9
    {1, 0},  // quality
    {1, 0},  // status
    {10, 0}, // count: 2^31 bursts
};

bool imprimable(char c) {
    return c >= 0x20 && c <= 0x7E;
}

std::optional<Valeur_gabarit> valeur_nommee(std::string_view nom) {
    for (size_t i = 0; i < noms_valeurs_gabarit.size(); ++i) {
        if (noms_valeurs_gabarit[i] == nom) {
            return static_cast<Valeur_gabarit>(i);
        }
    }
    return std::nullopt;
}

} // namespace

std::variant<Gabarit, Refus_gabarit> lire_gabarit(std::string_view texte) {
    Gabarit g;
    g.source = std::string(texte);
    size_t i = 0;
    if (!texte.empty() && (texte[0] == '$' || texte[0] == '!')) {
        g.debut = texte[0];
        i = 1;
    }
    if (i == texte.size()) {
        return Refus_gabarit{Faute_gabarit::vide, i + 1};
    }
    // '$' or '!', then '*', two digits, CR LF.
    size_t longueur = 1 + 3 + 2;
    std::string litteral;
    auto fermer_litteral = [&] {
        if (!litteral.empty()) {
            longueur += litteral.size();
            g.morceaux.push_back({std::move(litteral), std::nullopt, std::nullopt});
            litteral.clear();
        }
    };
    for (; i < texte.size(); ++i) {
        const char c = texte[i];
        if (c == '*' || c == '$' || c == '!' || c == '\r' || c == '\n') {
            return Refus_gabarit{Faute_gabarit::interdit, i + 1};
        }
        if (!imprimable(c)) {
            return Refus_gabarit{Faute_gabarit::hors_ascii, i + 1};
        }
        if (c == '}') {
            return Refus_gabarit{Faute_gabarit::accolade_seule, i + 1};
        }
        if (c != '{') {
            litteral += c;
            continue;
        }
        const size_t fin = texte.find_first_of("}{*$!\r\n", i + 1);
        if (fin == std::string_view::npos || texte[fin] != '}') {
            return Refus_gabarit{Faute_gabarit::non_fermee, i + 1};
        }
        const std::string_view dedans = texte.substr(i + 1, fin - i - 1);
        const size_t deux_points = dedans.find(':');
        const std::optional<Valeur_gabarit> v = valeur_nommee(dedans.substr(0, deux_points));
        if (!v) {
            return Refus_gabarit{Faute_gabarit::inconnue, i + 1};
        }
        const Largeur& l = largeurs[static_cast<size_t>(*v)];
        Morceau_gabarit m{{}, v, std::nullopt};
        if (deux_points != std::string_view::npos) {
            const std::string_view format = dedans.substr(deux_points + 1);
            if (l.avant_virgule == 0 || format.size() != 1 || format[0] < '0' || format[0] > '9') {
                return Refus_gabarit{Faute_gabarit::format_refuse, i + 2 + deux_points};
            }
            m.decimales = format[0] - '0';
        }
        fermer_litteral();
        longueur += m.decimales
                        ? l.avant_virgule + (*m.decimales > 0 ? 1u + static_cast<size_t>(*m.decimales) : 0u)
                        : l.sans_format;
        g.morceaux.push_back(std::move(m));
        i = fin;
    }
    fermer_litteral();
    g.longueur_max = longueur;
    return g;
}

std::string developper(const Gabarit& g, const Valeurs_rafale& valeurs) {
    std::string corps;
    corps.reserve(g.longueur_max);
    for (const Morceau_gabarit& m : g.morceaux) {
        if (!m.valeur) {
            corps += m.texte;
            continue;
        }
        const Valeur_rafale& v = valeurs[static_cast<size_t>(*m.valeur)];
        if (m.decimales && v.nombre && !v.texte.empty()) {
            corps += texte_fixe(*v.nombre, *m.decimales, 0);
        } else {
            corps += v.texte;
        }
    }
    return corps;
}
