#include "images_headless.h"

#include "dessin_carte.h"
#include "dessin_ciel.h"
#include "langue_texte.h"
#include "route_carte.h"
#include "vues_rafale.h"

#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>

#include <memory>

namespace {

constexpr int largeur_image = 1200, hauteur_image = 900;

struct Modeles {
    Modele_carte carte;
    Modele_ciel ciel;
};

// Written whole or not at all: a run stopped while writing leaves no half picture.
std::optional<QString> enregistrer(const QImage& image, const QString& chemin) {
    QSaveFile fichier(chemin);
    if (fichier.open(QIODevice::WriteOnly)) {
        QImageWriter ecrivain(&fichier, "png");
        if (ecrivain.write(image) && fichier.commit())
            return std::nullopt;
    }
    return texte_fr_en("image %1 non écrite : %2", "picture %1 not written: %2")
        .arg(chemin, fichier.errorString());
}

} // namespace

Vues_headless vues_headless(const Reglages& reglages) {
    const QString carte = reglages.sans_fenetre.image_carte, ciel = reglages.sans_fenetre.image_ciel;
    if (carte.isEmpty() && ciel.isEmpty())
        return {};
    auto modeles = std::make_shared<Modeles>();
    Vues_headless v;
    v.application = [](int& argc, char** argv) -> std::unique_ptr<QCoreApplication> {
        // Fonts need an application with a GUI; no display is ever opened.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    };
    v.rafale = [modeles](const std::vector<std::string>& lignes) {
        donner_rafale(modeles->carte, modeles->ciel, lignes);
    };
    v.route = [modeles](const Itineraire* route) { modeles->carte.definir_route(points_route(route)); };
    v.vraie = [modeles](const Position_geo& p) { modeles->carte.ajouter_position_vraie(point_carte(p)); };
    v.fin = [modeles, carte, ciel] {
        QStringList echecs;
        if (!carte.isEmpty())
            if (const auto e = enregistrer(image_carte(modeles->carte, largeur_image, hauteur_image), carte))
                echecs << *e;
        if (!ciel.isEmpty())
            if (const auto e = enregistrer(image_ciel(modeles->ciel, largeur_image, hauteur_image), ciel))
                echecs << *e;
        return echecs;
    };
    return v;
}
