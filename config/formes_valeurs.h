#pragma once
// The text forms of the values that are not a plain choice or number: positions, heading,
// magnetic variation, duration. Nothing when the text does not read.
#include "reglages.h"

#include <QString>

#include <optional>

// "45:28:12.40N": degrees (0 to `degres_max`), minutes and seconds 0 to 59, two digits of
// hundredths, then `positif` or `negatif`.
std::optional<Position_dms> lire_position(const QString& v, int32_t degres_max, char positif, char negatif);

// "45.3" or "45": whole degrees 0 to 359, then the tenths x 10 as the second heading field.
struct Cap {
    int32_t degres = 0, dixiemes_x10 = 0;
};
std::optional<Cap> lire_cap(const QString& v);

// "1.6W": tenths of a degree 0 to 1800, east positive.
std::optional<int32_t> lire_variation(const QString& v);
// What lire_variation() reads back; empty for none.
QString texte_variation(const std::optional<int32_t>& dixiemes);

// "2.5": seconds with three decimals at most, as milliseconds 1 to 2000000000 (one timer reaches
// about 24 days at most).
std::optional<int64_t> lire_duree_ms(const QString& v);

// A whole number of decimal digits, optionally negative, within [min, max].
std::optional<int32_t> lire_entier_signe(const QString& v, int32_t min, int32_t max);
// The same without a sign.
std::optional<int32_t> lire_entier_naturel(const QString& v, int32_t min, int32_t max);
