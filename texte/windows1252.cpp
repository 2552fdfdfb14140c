#include "windows1252.h"

#include <array>

namespace {

constexpr std::array<char16_t, 32> plage_80_9f = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

char16_t caractere_windows1252(unsigned char octet) {
    if (octet >= 0x80 && octet <= 0x9F) {
        return plage_80_9f[octet - 0x80];
    }
    return octet;
}

QString depuis_windows1252(std::string_view octets) {
    QString texte(static_cast<qsizetype>(octets.size()), Qt::Uninitialized);
    QChar* sortie = texte.data();
    for (const char c : octets) {
        *sortie++ = QChar(caractere_windows1252(static_cast<unsigned char>(c)));
    }
    return texte;
}

std::string vers_windows1252(const QString& texte) {
    std::string octets;
    octets.reserve(static_cast<size_t>(texte.size()));
    for (const QChar c : texte) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            octets.push_back(static_cast<char>(u));
            continue;
        }
        char trouve = '?';
        for (size_t i = 0; i < plage_80_9f.size(); ++i) {
            if (plage_80_9f[i] == u) {
                trouve = static_cast<char>(0x80 + i);
                break;
            }
        }
        octets.push_back(trouve);
    }
    return octets;
}
