#pragma once
// An icon at `cote` pixels against the window's own 32 x 32 drawing: no colour outside the
// drawing's palette (no blending).
#include "dessin_icone.h"

#include <QImage>
#include <QSet>
#include <QTest>

inline void comparer_au_dessin(const QImage& image, int cote) {
    const QImage dessin = dessin_icone().convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> palette;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            palette.insert(dessin.pixel(x, y));
    for (int y = 0; y < cote; ++y)
        for (int x = 0; x < cote; ++x) {
            const QRgb p = image.pixel(x, y);
            QVERIFY2(palette.contains(p), qPrintable(QString("blended colour at %1,%2").arg(x).arg(y)));
            // Whole multiples: each pixel of the drawing a square block, its edges sharp.
            if (cote % 32 == 0)
                QCOMPARE(p, dessin.pixel(x * 32 / cote, y * 32 / cote));
        }
}
