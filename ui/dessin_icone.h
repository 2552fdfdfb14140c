#pragma once
#include <QImage>

// The program's 32 x 32 picture in the 16 basic colours. Needs no application object, so the
// build's icon tool draws the very same picture.
QImage dessin_icone();
