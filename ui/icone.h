#pragma once
#include <QIcon>
#include <QPixmap>

// The program's 32 x 32 picture, drawn at first use from the 16 basic colours: a satellite
// above the globe, sending to it.
QPixmap image_programme();
// The picture at each size a desktop asks for, up to 256 px, each drawn at that size, so no
// one enlarges the small one with smoothing.
QIcon icone_programme();
