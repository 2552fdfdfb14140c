#pragma once
// A sentence closed with its NMEA checksum, reckoned here apart from the code under test:
// "$GPGGA,..." gives "$GPGGA,...*hh".
#include <QByteArray>

inline QByteArray avec_somme(const QByteArray& corps) {
    char s = 0;
    for (char c : corps.mid(1))
        s ^= c;
    return corps + '*' + QByteArray::number(static_cast<uchar>(s), 16).toUpper().rightJustified(2, '0');
}
