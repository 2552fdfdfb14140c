#include "bloc_etiquette.h"

QByteArray bloc_etiquette(qint64 secondes_unix) {
    const QByteArray corps = "s:SIMGPS,c:" + QByteArray::number(secondes_unix);
    unsigned char x = 0;
    for (const char c : corps)
        x ^= static_cast<unsigned char>(c);
    return '\\' + corps + '*' + QByteArray::number(x, 16).toUpper().rightJustified(2, '0') + '\\';
}

QByteArray datagramme(Blocs_udp blocs, qint64 secondes_unix, const QByteArray& trame) {
    switch (blocs) {
    case Blocs_udp::aucun:
        break;
    case Blocs_udp::etiquette:
        return bloc_etiquette(secondes_unix) + trame;
    case Blocs_udp::iec_450:
        return QByteArray("UdPbC", 6) + bloc_etiquette(secondes_unix) + trame;
    }
    return trame;
}
