#pragma once
// Number texts shared by the displays and the sentences; "." is always the decimal point.
#include <cstdint>
#include <optional>
#include <string>

// v rounded to `decimales` decimals (halves away from zero, after reduction to 18 significant
// digits), a minus sign before a negative value, spaces in front up to `largeur`; never cut.
// A value that rounds to zero is written without a sign.
std::string texte_fixe(long double v, int decimales, int largeur);

// 10 or more: the decimal text; otherwise "0" then the decimal text.
std::string texte_deux_chiffres(int32_t n);

// n written with at least `chiffres` digits, leading zeros in front.
std::string texte_zeros(uint64_t n, int chiffres);

// |x| rounded to the nearest ten-millionth (exactly, ties away from zero), split into whole
// units and a seven-digit fraction.
struct Sept_decimales {
    uint64_t entier = 0;
    uint32_t fraction = 0; // 0 .. 9 999 999
};
Sept_decimales arrondi_sept_decimales(long double x);

// A field's text as a number ("0.9", "08"); nothing when it is empty, holds anything but the
// number, or is not finite.
std::optional<long double> nombre_champ(const std::string& texte);
