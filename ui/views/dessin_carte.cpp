#include "dessin_carte.h"

#include "couleurs_vues.h"
#include "langue_texte.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>
#include <cmath>
#include <numbers>

namespace {

QPointF point(const Vue_carte& vue, Point_geo p) {
    const Pixel x = vue.projeter(p);
    return {x.x, x.y};
}

// The trail's points in pixels, one per pixel crossed: 100,000 fixes of a slow run mostly
// share a few thousand pixels.
template <class Serie> void ajouter_pixels(QPolygonF& sortie, const Serie& serie, const Vue_carte& vue) {
    for (const Point_geo& p : serie) {
        const QPointF q = point(vue, p);
        if (!sortie.isEmpty() && std::abs(sortie.back().x() - q.x()) < 0.5 &&
            std::abs(sortie.back().y() - q.y()) < 0.5)
            continue;
        sortie.append(q);
    }
}

QPolygonF pixels_trace(const Trace_bornee& t, const Vue_carte& vue) {
    QPolygonF p;
    ajouter_pixels(p, t.anciens(), vue);
    ajouter_pixels(p, t.recents(), vue);
    return p;
}

// The grid's step in degrees: the smallest of 1, 2, 5 times a power of ten at least `minimum`.
double pas_grille(double minimum) {
    double puissance = std::pow(10.0, std::floor(std::log10(std::max(minimum, 1e-9))));
    for (;; puissance *= 10)
        for (const double m : {1.0, 2.0, 5.0})
            if (m * puissance >= minimum)
                return std::min(m * puissance, 30.0);
}

QString texte_degres(double v, double pas) {
    const int decimales = std::clamp(static_cast<int>(std::ceil(-std::log10(pas) - 1e-9)), 0, 6);
    return QString::number(v, 'f', decimales) + QChar(0xB0);
}

void dessiner_grille(QPainter& peintre, const Vue_carte& vue) {
    const Point_geo haut_gauche = vue.inverser({0, 0});
    const Point_geo bas_droite = vue.inverser({vue.largeur(), vue.hauteur()});
    // Lines at least 120 pixels apart.
    const double pas_lat = pas_grille(120 * vue.echelle() / vue.metres_par_degre_lat());
    const double pas_lon = pas_grille(120 * vue.echelle() / vue.metres_par_degre_lon());
    peintre.setPen(QPen(couleurs_vues::grille, 1));
    const QFontMetrics fm = peintre.fontMetrics();
    for (double lat = std::ceil(bas_droite.lat / pas_lat) * pas_lat; lat <= haut_gauche.lat; lat += pas_lat) {
        const double y = vue.projeter({lat, vue.centre().lon}).y;
        peintre.setPen(QPen(couleurs_vues::grille, 1));
        peintre.drawLine(QPointF(0, y), QPointF(vue.largeur(), y));
        peintre.setPen(couleurs_vues::texte);
        peintre.drawText(QPointF(4, y - 3), texte_degres(lat, pas_lat));
    }
    for (double lon = std::ceil(haut_gauche.lon / pas_lon) * pas_lon; lon <= bas_droite.lon; lon += pas_lon) {
        const double x = vue.projeter({vue.centre().lat, lon}).x;
        peintre.setPen(QPen(couleurs_vues::grille, 1));
        peintre.drawLine(QPointF(x, 0), QPointF(x, vue.hauteur()));
        peintre.setPen(couleurs_vues::texte);
        peintre.drawText(QPointF(x + 3, vue.hauteur() - 4 - fm.descent()), texte_degres(lon, pas_lon));
    }
}

void dessiner_echelle(QPainter& peintre, const Vue_carte& vue) {
    // A round length near 150 pixels.
    const double voulu = 150 * vue.echelle();
    const double puissance = std::pow(10.0, std::floor(std::log10(voulu)));
    double longueur = puissance;
    for (const double m : {2.0, 5.0})
        if (m * puissance <= voulu)
            longueur = m * puissance;
    const double pixels = longueur / vue.echelle();
    const QPointF debut(vue.largeur() - 30 - pixels, vue.hauteur() - 30);
    peintre.setPen(QPen(couleurs_vues::texte, 2));
    peintre.drawLine(debut, debut + QPointF(pixels, 0));
    peintre.drawLine(debut, debut + QPointF(0, -6));
    peintre.drawLine(debut + QPointF(pixels, 0), debut + QPointF(pixels, -6));
    const QString texte = longueur >= 1000 ? QString::number(longueur / 1000) + QStringLiteral(" km")
                                           : QString::number(longueur) + QStringLiteral(" m");
    peintre.drawText(debut + QPointF(0, -10), texte);
}

void dessiner_nord(QPainter& peintre, const Vue_carte& vue) {
    const QPointF pointe(vue.largeur() - 40, 20);
    QPolygonF fleche({pointe, pointe + QPointF(10, 30), pointe + QPointF(0, 22), pointe + QPointF(-10, 30)});
    peintre.setPen(QPen(couleurs_vues::texte, 1));
    peintre.setBrush(couleurs_vues::texte);
    peintre.drawPolygon(fleche);
    peintre.setBrush(Qt::NoBrush);
    peintre.drawText(QRectF(pointe.x() - 20, pointe.y() + 32, 40, 20), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("N"));
}

void dessiner_route(QPainter& peintre, const Modele_carte& m, const Vue_carte& vue) {
    if (m.route().empty())
        return;
    QPolygonF ligne;
    for (const Point_route& p : m.route())
        ligne.append(point(vue, {p.lat, p.lon}));
    peintre.setPen(QPen(couleurs_vues::route, 2));
    peintre.drawPolyline(ligne);
    peintre.setBrush(couleurs_vues::route);
    for (const QPointF& p : ligne)
        peintre.drawEllipse(p, 3.5, 3.5);
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(couleurs_vues::depart);
    peintre.drawRect(QRectF(ligne.front() - QPointF(6, 6), QSizeF(12, 12)).adjusted(0, 0, 0, 0));
    peintre.setBrush(couleurs_vues::arrivee);
    if (ligne.size() > 1)
        peintre.drawRect(QRectF(ligne.back() - QPointF(6, 6), QSizeF(12, 12)));
    peintre.setBrush(Qt::NoBrush);
}

void dessiner_position(QPainter& peintre, const Fix_lu& fix, const Vue_carte& vue) {
    const QPointF ici = point(vue, fix.position);
    peintre.setPen(QPen(couleurs_vues::position, 2));
    if (fix.route) {
        // The arrow grows with the speed: 20 pixels standing, 80 at 30 knots and more.
        const double longueur = 20 + std::min(60.0, 2 * fix.vitesse.value_or(0));
        const double a = *fix.route * std::numbers::pi / 180;
        const QPointF bout = ici + QPointF(std::sin(a), -std::cos(a)) * longueur;
        const QPointF dos = (ici - bout) / std::max(1.0, longueur) * 10;
        const QPointF cote(-dos.y() * 0.5, dos.x() * 0.5);
        peintre.drawLine(ici, bout);
        peintre.setBrush(couleurs_vues::position);
        peintre.drawPolygon(QPolygonF({bout, bout + dos + cote, bout + dos - cote}));
    }
    peintre.setBrush(couleurs_vues::position);
    peintre.drawEllipse(ici, 5, 5);
    peintre.setBrush(Qt::NoBrush);
}

} // namespace

void dessiner_carte(QPainter& peintre, const Modele_carte& m, const Vue_carte& vue) {
    peintre.fillRect(QRectF(0, 0, vue.largeur(), vue.hauteur()), couleurs_vues::fond);
    peintre.setRenderHint(QPainter::Antialiasing, false);
    dessiner_grille(peintre, vue);
    dessiner_route(peintre, m, vue);
    const QPolygonF trace = pixels_trace(m.trace(), vue);
    if (!m.vraie().vide()) {
        // With position noise: the true path as a line, the fixes sent as dots.
        peintre.setPen(QPen(couleurs_vues::vraie, 2));
        peintre.drawPolyline(pixels_trace(m.vraie(), vue));
        peintre.setPen(QPen(couleurs_vues::bruitee, 3));
        peintre.drawPoints(trace);
    } else {
        peintre.setPen(QPen(couleurs_vues::trace, 2));
        peintre.drawPolyline(trace);
    }
    peintre.setRenderHint(QPainter::Antialiasing, true);
    if (m.courant())
        dessiner_position(peintre, *m.courant(), vue);
    dessiner_echelle(peintre, vue);
    dessiner_nord(peintre, vue);
    if (m.route().empty() && m.trace().vide()) {
        peintre.setPen(couleurs_vues::texte);
        peintre.drawText(QRectF(0, 0, vue.largeur(), vue.hauteur()), Qt::AlignCenter,
                         texte_fr_en("Aucune position", "No position"));
    }
}

QImage image_carte(const Modele_carte& modele, int largeur, int hauteur) {
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    Vue_carte vue(largeur, hauteur);
    if (const auto e = modele.emprise())
        vue.ajuster(*e);
    QPainter peintre(&image);
    dessiner_carte(peintre, modele, vue);
    return image;
}
