#pragma once
// Sentences of the operator's own: a template is the body between '$' (or '!') and '*', with
// placeholders in braces that take the burst's values, "{speed_kn:1}" with its decimals. It is
// checked once, when read; a burst only fills it in.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The values a placeholder may name, in the order of `noms_valeurs_gabarit`.
enum class Valeur_gabarit : uint8_t {
    time,
    date,
    lat,
    ns,
    lon,
    ew,
    lat_deg,
    lon_deg,
    alt,
    speed_kn,
    speed_kmh,
    speed_ms,
    course,
    climb,
    sats,
    hdop,
    quality,
    status,
    count
};
inline constexpr size_t nb_valeurs_gabarit = 19;
extern const std::array<std::string_view, nb_valeurs_gabarit> noms_valeurs_gabarit;

// One piece of a template: literal text, or a placeholder with its decimals when given.
struct Morceau_gabarit {
    std::string texte; // literal; empty for a placeholder
    std::optional<Valeur_gabarit> valeur;
    std::optional<int> decimales;
};

struct Gabarit {
    std::string source; // as typed, with its opening '$' or '!' when given
    char debut = '$';
    std::vector<Morceau_gabarit> morceaux;
    size_t longueur_max = 0; // the longest sentence it can give, '$' to LF, checksum and CR LF in
};

enum class Faute_gabarit {
    vide,           // nothing between '$' and '*'
    inconnue,       // an unknown placeholder
    non_fermee,     // '{' without its '}'
    accolade_seule, // '}' without its '{'
    interdit,       // '*', '$', '!', CR or LF inside
    hors_ascii,     // a character outside printable ASCII
    format_refuse,  // decimals on a value that has none, or not 0 to 9
};

struct Refus_gabarit {
    Faute_gabarit faute;
    size_t position; // from 1, in the text as typed
};

// The template, or the first fault and where it is.
std::variant<Gabarit, Refus_gabarit> lire_gabarit(std::string_view texte);

// A value of one burst: its text as the built-in sentences carry it, and the number behind it for
// the placeholders that take decimals. An empty text (no fix) stays empty whatever the format.
struct Valeur_rafale {
    std::string texte;
    std::optional<long double> nombre;
};
using Valeurs_rafale = std::array<Valeur_rafale, nb_valeurs_gabarit>;

// The body filled in: what goes between the opening character and '*'.
std::string developper(const Gabarit& g, const Valeurs_rafale& valeurs);
