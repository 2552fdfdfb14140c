// Routes: any bytes, read as GPX and as CSV (with and without times asked), give points on the
// globe or a refusal naming the file; never a crash. The points then followed a few steps.
#include "lecture_itineraire.h"
#include "mouvement.h"
#include "suivi_itineraire.h"

#include <QBuffer>

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const QByteArray octets(reinterpret_cast<const char*>(donnees), static_cast<qsizetype>(taille));
    const QString chemin = QStringLiteral("f.gpx");
    for (const bool temps : {false, true}) {
        QBuffer tampon;
        tampon.setData(octets);
        tampon.open(QIODevice::ReadOnly);
        // A CSV has no times: the loader refuses it for the track's own pace, the follower must
        // still hold at its start.
        for (const Lecture_itineraire& lu :
             {lire_gpx(tampon, chemin, {0, temps}), lire_csv(octets, chemin)}) {
            if (!lu.itineraire) {
                if (!lu.erreur.startsWith(chemin))
                    std::abort();
                continue;
            }
            for (const Point_itineraire& p : lu.itineraire->points) {
                if (!(std::abs(p.lat) <= 90 && std::abs(p.lon) <= 180))
                    std::abort();
            }
            Reglage_suivi reglage;
            reglage.allure = temps ? Allure_itineraire::temps : Allure_itineraire::vitesse;
            reglage.fin = Fin_itineraire::retour;
            Etat_simulation etat;
            etat.source_mouvement.remplacer(std::make_unique<Suivi_itineraire>(
                std::make_shared<const Itineraire>(lu.itineraire->points, temps), reglage));
            etat.V_Horizontale = 999;
            demarrer_mouvement(etat);
            etat.Delta_t = 59;
            for (int i = 0; i < 4; ++i)
                avancer_mouvement(etat, Mouvement::ellipsoide);
            if (!(std::abs(static_cast<long double>(etat.Lat_courante)) <= 90))
                std::abort();
        }
    }
    return 0;
}
