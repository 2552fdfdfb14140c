#pragma once
#include <QImage>

// The program's 32 x 32 picture in the 16 basic colours. Needs no application object, so the
// build's icon tool draws the very same picture.
QImage dessin_icone();

// The same picture at `cote` x `cote` pixels, each of its pixels a block of whole pixels where
// the size is a multiple of 32: no colour but its own, no blur, whatever the size.
QImage dessin_icone(int cote);
