#pragma once
#include <QIcon>
#include <QPixmap>

// The program's 32 x 32 picture, drawn at first use from the 16 basic colours: a satellite
// above the globe, sending to it.
QPixmap image_programme();
QIcon icone_programme();
