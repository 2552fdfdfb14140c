#include "icone.h"

#include "dessin_icone.h"

QPixmap image_programme() {
    static const QImage image = dessin_icone();
    return QPixmap::fromImage(image);
}

QIcon icone_programme() {
    return QIcon(image_programme());
}
