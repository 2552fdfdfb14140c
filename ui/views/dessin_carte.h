#pragma once
// The map drawn with QPainter: grid with labels, scale bar, north arrow, route, trail, true
// path and current position. The window and the off-screen picture both draw through here.
#include "modele_carte.h"
#include "vue_carte.h"

#include <QImage>

class QPainter;

void dessiner_carte(QPainter& peintre, const Modele_carte& modele, const Vue_carte& vue);

// The whole map, fitted to its route and trail, as a picture of this size.
QImage image_carte(const Modele_carte& modele, int largeur = 1200, int hauteur = 900);
