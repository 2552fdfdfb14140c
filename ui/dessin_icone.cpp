#include "dessin_icone.h"

#include <QPainter>

namespace {

// Colours of the classic 16-colour palette, no blending, so the picture keeps to them.
const QColor noir(0, 0, 0), bleu_nuit(0, 0, 128), vert(0, 128, 0), sarcelle(0, 128, 128), gris(128, 128, 128),
    argent(192, 192, 192), rouge(255, 0, 0), jaune(255, 255, 0), cyan(0, 255, 255), blanc(255, 255, 255);

} // namespace

QImage dessin_icone() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);

    // The globe, lower left, with a meridian, the equator and two patches of land.
    p.setPen(noir);
    p.setBrush(bleu_nuit);
    p.drawEllipse(1, 11, 20, 20);
    p.setBrush(vert);
    p.setPen(Qt::NoPen);
    p.drawRect(5, 15, 5, 4);
    p.drawRect(12, 22, 5, 5);
    p.setPen(cyan);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(7, 12, 8, 18);
    p.drawLine(2, 21, 20, 21);

    // The satellite, upper right: body and two solar panels.
    p.setPen(noir);
    p.setBrush(argent);
    p.drawRect(22, 4, 5, 5);
    p.setBrush(jaune);
    p.drawRect(16, 5, 5, 3);
    p.drawRect(28, 5, 3, 3);
    p.setPen(gris);
    p.drawLine(24, 9, 24, 11);

    // Its signal towards the globe.
    p.setPen(rouge);
    p.drawArc(16, 8, 10, 10, 180 * 16, 90 * 16);
    p.drawArc(13, 6, 14, 14, 180 * 16, 90 * 16);
    p.setPen(sarcelle);
    p.drawPoint(23, 10);
    p.setPen(blanc);
    p.drawPoint(24, 6);
    p.end();
    return image;
}

QImage dessin_icone(int cote) {
    return dessin_icone().scaled(cote, cote, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}
