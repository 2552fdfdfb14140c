#pragma once
// A GPX track of `n` points written for the benchmarks: about 7 m apart, eastwards from 45 N 2 E
// and weaving about that latitude, with an elevation and a time each.
#include <QByteArray>
#include <QDateTime>

#include <cmath>

inline QByteArray route_synthetique(int n) {
    QByteArray gpx =
        "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
        "<trk><name>banc</name><trkseg>\n";
    gpx.reserve(n * 110 + 200);
    const QDateTime t0(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    for (int i = 0; i < n; ++i) {
        gpx += "<trkpt lat=\"" + QByteArray::number(45.0 + 0.01 * std::sin(i * 0.01), 'f', 7) + "\" lon=\"" +
               QByteArray::number(2.0 + i * 0.0000900, 'f', 7) + "\"><ele>" + QByteArray::number(i % 500) +
               "</ele><time>" + t0.addSecs(i).toString(Qt::ISODate).toLatin1() + "</time></trkpt>\n";
    }
    gpx += "</trkseg></trk></gpx>\n";
    return gpx;
}

// The same points as CSV lines, lat,lon,alt under a header.
inline QByteArray route_synthetique_csv(int n) {
    QByteArray csv = "lat,lon,alt\n";
    csv.reserve(n * 30 + 20);
    for (int i = 0; i < n; ++i) {
        csv += QByteArray::number(45.0 + 0.01 * std::sin(i * 0.01), 'f', 7) + ',' +
               QByteArray::number(2.0 + i * 0.0000900, 'f', 7) + ',' + QByteArray::number(i % 500) + '\n';
    }
    return csv;
}
