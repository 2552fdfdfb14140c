#include "icone.h"

#include "dessin_icone.h"

QPixmap image_programme() {
    static const QImage image = dessin_icone();
    return QPixmap::fromImage(image);
}

QIcon icone_programme() {
    static const QIcon icone = [] {
        QIcon i;
        for (int cote : {16, 24, 32, 48, 64, 128, 256})
            i.addPixmap(QPixmap::fromImage(dessin_icone(cote)));
        return i;
    }();
    return icone;
}
