#pragma once
#include <QString>

#include <string>
#include <string_view>

// One character per byte; the five unassigned bytes keep their own code point.
QString depuis_windows1252(std::string_view octets);
char16_t caractere_windows1252(unsigned char octet);

// Characters outside the code page become '?'.
std::string vers_windows1252(const QString& texte);
