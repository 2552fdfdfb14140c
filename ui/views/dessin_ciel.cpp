#include "dessin_ciel.h"

#include "couleurs_vues.h"
#include "langue_texte.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double rayon_satellite = 11;
constexpr double snr_plein = 55; // dB-Hz at the top of a bar

} // namespace

Disposition_ciel disposer_ciel(double largeur, double hauteur) {
    // The plot over the upper three quarters, the bars below it.
    const double haut_plot = hauteur * 0.74;
    const double rayon = std::max(10.0, std::min(largeur / 2, haut_plot / 2) - 30);
    return {QPointF(largeur / 2, haut_plot / 2), rayon,
            QRectF(30, haut_plot + 10, largeur - 60, hauteur - haut_plot - 40)};
}

QPointF position_ciel(const Disposition_ciel& d, double elevation, double azimut) {
    const double r = d.rayon * (90 - std::clamp(elevation, 0.0, 90.0)) / 90;
    const double a = azimut * std::numbers::pi / 180;
    return d.centre + QPointF(r * std::sin(a), -r * std::cos(a));
}

void dessiner_ciel(QPainter& peintre, const Modele_ciel& modele, double largeur, double hauteur) {
    peintre.fillRect(QRectF(0, 0, largeur, hauteur), couleurs_vues::fond);
    peintre.setRenderHint(QPainter::Antialiasing, true);
    const Disposition_ciel d = disposer_ciel(largeur, hauteur);
    peintre.setPen(QPen(couleurs_vues::grille, 1));
    for (const double e : {0.0, 30.0, 60.0}) {
        const double r = d.rayon * (90 - e) / 90;
        peintre.drawEllipse(d.centre, r, r);
    }
    peintre.drawLine(d.centre - QPointF(d.rayon, 0), d.centre + QPointF(d.rayon, 0));
    peintre.drawLine(d.centre - QPointF(0, d.rayon), d.centre + QPointF(0, d.rayon));
    peintre.setPen(couleurs_vues::texte);
    const double r = d.rayon + 14;
    peintre.drawText(QRectF(d.centre.x() - 20, d.centre.y() - r - 10, 40, 20), Qt::AlignCenter,
                     QStringLiteral("N"));
    peintre.drawText(QRectF(d.centre.x() + r - 20, d.centre.y() - 10, 40, 20), Qt::AlignCenter,
                     QStringLiteral("E"));
    peintre.drawText(QRectF(d.centre.x() - 20, d.centre.y() + r - 10, 40, 20), Qt::AlignCenter,
                     QStringLiteral("S"));
    peintre.drawText(QRectF(d.centre.x() - r - 20, d.centre.y() - 10, 40, 20), Qt::AlignCenter,
                     texte_fr_en("O", "W"));
    for (const double e : {30.0, 60.0})
        peintre.drawText(d.centre + QPointF(3, -d.rayon * (90 - e) / 90 - 3),
                         QString::number(e) + QChar(0xB0));

    const auto& sats = modele.satellites();
    for (const Satellite_lu& s : sats) {
        if (!s.elevation || !s.azimut)
            continue;
        const QPointF p = position_ciel(d, *s.elevation, *s.azimut);
        const QColor c = couleurs_vues::constellation(s.constellation);
        peintre.setPen(QPen(c, 2));
        peintre.setBrush(s.utilise ? QBrush(c) : QBrush(Qt::NoBrush));
        peintre.drawEllipse(p, rayon_satellite, rayon_satellite);
        peintre.setPen(couleurs_vues::texte);
        peintre.drawText(p + QPointF(rayon_satellite + 2, -rayon_satellite + 2), QString::number(s.numero));
    }
    peintre.setBrush(Qt::NoBrush);

    // One bar per satellite, its number below it.
    peintre.setPen(QPen(couleurs_vues::grille, 1));
    peintre.drawLine(d.barres.bottomLeft(), d.barres.bottomRight());
    if (sats.empty()) {
        peintre.setPen(couleurs_vues::texte);
        peintre.drawText(d.barres, Qt::AlignCenter, texte_fr_en("Aucun satellite", "No satellite"));
        return;
    }
    const double pas = d.barres.width() / static_cast<double>(sats.size());
    const double largeur_barre = std::clamp(pas * 0.7, 2.0, 40.0);
    const double haut_barres = d.barres.height() - 16;
    for (std::size_t i = 0; i < sats.size(); ++i) {
        const Satellite_lu& s = sats[i];
        const double x = d.barres.left() + pas * (static_cast<double>(i) + 0.5);
        const double h = haut_barres * std::clamp(s.snr.value_or(0) / snr_plein, 0.0, 1.0);
        const QColor c = couleurs_vues::constellation(s.constellation);
        const QRectF barre(x - largeur_barre / 2, d.barres.bottom() - 16 - h, largeur_barre, h);
        peintre.setPen(QPen(c, 1));
        peintre.setBrush(s.utilise ? QBrush(c) : QBrush(c.lighter(170)));
        peintre.drawRect(barre);
        peintre.setPen(couleurs_vues::texte);
        peintre.drawText(QRectF(x - pas / 2, d.barres.bottom() - 15, pas, 15), Qt::AlignCenter,
                         QString::number(s.numero));
        if (s.snr)
            peintre.drawText(QRectF(x - pas / 2, barre.top() - 15, pas, 15), Qt::AlignCenter,
                             QString::number(*s.snr));
    }
    peintre.setBrush(Qt::NoBrush);
}

QImage image_ciel(const Modele_ciel& modele, int largeur, int hauteur) {
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    QPainter peintre(&image);
    dessiner_ciel(peintre, modele, largeur, hauteur);
    return image;
}
