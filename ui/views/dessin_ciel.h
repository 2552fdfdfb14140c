#pragma once
// The sky drawn with QPainter: a polar plot, north up, rings at 0, 30 and 60 degrees of
// elevation, each satellite coloured by its system, filled when used, with its number; below
// it one bar per satellite for its SNR.
#include "modele_ciel.h"

#include <QImage>
#include <QPointF>
#include <QRectF>

class QPainter;

struct Disposition_ciel {
    QPointF centre; // the zenith
    double rayon;   // the horizon's radius, pixels
    QRectF barres;  // where the SNR bars go
};

Disposition_ciel disposer_ciel(double largeur, double hauteur);
// Where a satellite at this elevation and azimuth (degrees) is drawn.
QPointF position_ciel(const Disposition_ciel& d, double elevation, double azimut);

void dessiner_ciel(QPainter& peintre, const Modele_ciel& modele, double largeur, double hauteur);

QImage image_ciel(const Modele_ciel& modele, int largeur = 1200, int hauteur = 900);
