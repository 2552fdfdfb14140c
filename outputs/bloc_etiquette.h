#pragma once
// What goes before a sentence in a UDP datagram on a ship's network: the IEC 61162-1 tag block
// with the source and the time, and the IEC 61162-450 header.
#include "reglages_sorties.h"

#include <QByteArray>

// "\s:SIMGPS,c:<seconds>*hh\": hh the XOR of the bytes between the first '\' and '*'.
QByteArray bloc_etiquette(qint64 secondes_unix);

// The datagram for one sentence (its CR LF included): the sentence alone, after a tag block, or
// after "UdPbC", a null byte and a tag block.
QByteArray datagramme(Blocs_udp blocs, qint64 secondes_unix, const QByteArray& trame);
