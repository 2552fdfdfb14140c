#include "trame_journal.h"

#include <array>
#include <cstdio>
#include <vector>

namespace {

struct Champ_heure {
    const char* type;
    int champ; // its number after the address
};
// The sentences that carry the fix's UTC time, and where.
constexpr std::array<Champ_heure, 8> champs_heure{{
    {"RMC", 1},
    {"GGA", 1},
    {"GNS", 1},
    {"ZDA", 1},
    {"GBS", 1},
    {"GST", 1},
    {"GRS", 1},
    {"GLL", 5},
}};

std::string_view corps(std::string_view trame) {
    const size_t etoile = trame.find('*');
    return trame.substr(0, etoile);
}

std::vector<std::string_view> champs(std::string_view corps_trame) {
    std::vector<std::string_view> c;
    size_t debut = 0;
    for (;;) {
        const size_t virgule = corps_trame.find(',', debut);
        c.push_back(corps_trame.substr(debut, virgule == std::string_view::npos ? virgule : virgule - debut));
        if (virgule == std::string_view::npos)
            return c;
        debut = virgule + 1;
    }
}

// Its number of the time field, or -1; a proprietary or encapsulated sentence has none.
int champ_heure(std::string_view trame) {
    if (trame.empty() || trame[0] != '$')
        return -1;
    const std::string_view adresse = adresse_trame(trame);
    if (adresse.size() != 5 || adresse[0] == 'P')
        return -1;
    for (const Champ_heure& c : champs_heure)
        if (adresse.substr(2) == c.type)
            return c.champ;
    return -1;
}

bool chiffres(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return !s.empty();
}

int nombre(std::string_view s) {
    int n = 0;
    for (char c : s)
        n = n * 10 + (c - '0');
    return n;
}

// "hhmmss" then optionally '.' and decimals.
std::optional<int64_t> lire_heure(std::string_view c) {
    if (c.size() < 6 || !chiffres(c.substr(0, 6)))
        return std::nullopt;
    const int hh = nombre(c.substr(0, 2)), mm = nombre(c.substr(2, 2)), ss = nombre(c.substr(4, 2));
    if (hh > 23 || mm > 59 || ss > 60)
        return std::nullopt;
    int64_t ms = ((hh * 60LL + mm) * 60 + ss) * 1000;
    if (c.size() > 6) {
        const std::string_view decimales = c.substr(7);
        if (c[6] != '.' || (!decimales.empty() && !chiffres(decimales)))
            return std::nullopt;
        int64_t poids = 100;
        for (char d : decimales) {
            ms += (d - '0') * poids;
            poids /= 10;
        }
    }
    return ms;
}

int valeur_hexa(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

unsigned somme(std::string_view c) {
    unsigned s = 0;
    for (char o : c)
        s ^= static_cast<unsigned char>(o);
    return s;
}

struct Date_civile {
    int64_t annee;
    int mois, jour;
};

// Days since 1970-01-01 to the proleptic Gregorian date.
Date_civile date_de(int64_t jours) {
    jours += 719468;
    const int64_t ere = (jours >= 0 ? jours : jours - 146096) / 146097;
    const int64_t jde = jours - ere * 146097;
    const int64_t ade = (jde - jde / 1460 + jde / 36524 - jde / 146096) / 365;
    const int64_t jda = jde - (365 * ade + ade / 4 - ade / 100);
    const int64_t mp = (5 * jda + 2) / 153;
    const int jour = static_cast<int>(jda - (153 * mp + 2) / 5 + 1);
    const int mois = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {ade + ere * 400 + (mois <= 2), mois, jour};
}

std::string deux(int64_t n) {
    char t[24];
    std::snprintf(t, sizeof t, "%02lld", static_cast<long long>(n));
    return t;
}

// The new time field, with as many decimals as the old one.
std::string heure_restampee(std::string_view ancien, int64_t ms_jour) {
    const int64_t s = ms_jour / 1000;
    std::string h = deux(s / 3600) + deux(s / 60 % 60) + deux(s % 60);
    if (ancien.size() > 6) {
        h += '.';
        const std::string milliemes = std::to_string(1000 + ms_jour % 1000).substr(1);
        const size_t n = ancien.size() - 7;
        h += milliemes.substr(0, std::min<size_t>(n, 3));
        if (n > 3)
            h.append(n - 3, '0');
    }
    return h;
}

} // namespace

bool est_trame(std::string_view ligne) {
    if (ligne.empty() || (ligne[0] != '$' && ligne[0] != '!'))
        return false;
    for (char c : ligne)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e)
            return false;
    return true;
}

std::optional<std::string_view> sans_marque_defaut(std::string_view ligne) {
    constexpr std::string_view marque = " [d\xE9"
                                        "faut : ";
    const size_t debut = ligne.rfind(marque);
    if (debut == std::string_view::npos || ligne.empty() || ligne.back() != ']')
        return ligne;
    if (ligne.find("supprim\xE9"
                   "e",
                   debut) != std::string_view::npos)
        return std::nullopt;
    return ligne.substr(0, debut);
}

std::string_view adresse_trame(std::string_view trame) {
    if (trame.empty())
        return {};
    const std::string_view c = corps(trame.substr(1));
    return c.substr(0, c.find(','));
}

std::optional<int64_t> heure_trame(std::string_view trame) {
    const int n = champ_heure(trame);
    if (n < 0)
        return std::nullopt;
    const std::vector<std::string_view> c = champs(corps(trame));
    if (static_cast<size_t>(n) >= c.size())
        return std::nullopt;
    return lire_heure(c[static_cast<size_t>(n)]);
}

bool suite_de_message(std::string_view trame) {
    const std::string_view adresse = adresse_trame(trame);
    const bool en_parties =
        (trame.size() > 0 && trame[0] == '!') || (adresse.size() == 5 && adresse.substr(2) == "GSV");
    if (!en_parties)
        return false;
    const std::vector<std::string_view> c = champs(corps(trame));
    return c.size() > 2 && chiffres(c[2]) && nombre(c[2].substr(0, 4)) > 1;
}

bool somme_juste(std::string_view trame) {
    if (trame.size() < 4 || trame[trame.size() - 3] != '*')
        return false;
    const int fort = valeur_hexa(trame[trame.size() - 2]), faible = valeur_hexa(trame[trame.size() - 1]);
    if (fort < 0 || faible < 0)
        return false;
    const std::string_view c = trame.substr(1, trame.size() - 4);
    if (c.find('*') != std::string_view::npos)
        return false;
    return somme(c) == static_cast<unsigned>(fort * 16 + faible);
}

std::string restampee(std::string_view trame, Instant_utc instant) {
    const int n = champ_heure(trame);
    if (n < 0 || !somme_juste(trame))
        return std::string(trame);
    std::vector<std::string_view> c = champs(corps(trame));
    if (static_cast<size_t>(n) >= c.size() || !lire_heure(c[static_cast<size_t>(n)]))
        return std::string(trame);
    const int64_t jour_ms = 86'400'000;
    const int64_t jours = (instant.ms >= 0 ? instant.ms : instant.ms - (jour_ms - 1)) / jour_ms;
    const int64_t ms_jour = instant.ms - jours * jour_ms;
    const Date_civile date = date_de(jours);
    std::vector<std::string> nouveaux(c.begin(), c.end());
    nouveaux[static_cast<size_t>(n)] = heure_restampee(c[static_cast<size_t>(n)], ms_jour);
    const std::string_view type = adresse_trame(trame).substr(2);
    if (type == "RMC" && c.size() > 9 && c[9].size() == 6 && chiffres(c[9]))
        nouveaux[9] = deux(date.jour) + deux(date.mois) + deux(date.annee % 100);
    if (type == "ZDA" && c.size() > 4) {
        if (!c[2].empty())
            nouveaux[2] = deux(date.jour);
        if (!c[3].empty())
            nouveaux[3] = deux(date.mois);
        if (!c[4].empty())
            nouveaux[4] = std::to_string(date.annee);
    }
    std::string sortie;
    for (size_t i = 0; i < nouveaux.size(); ++i) {
        if (i > 0)
            sortie += ',';
        sortie += nouveaux[i];
    }
    char fin[4];
    std::snprintf(fin, sizeof fin, "*%02X", somme(std::string_view(sortie).substr(1)));
    return sortie + fin;
}
