// The window's part of the route: the File menu's entries and the panel (controle_itineraire.h),
// wired to the start fields and the heading fields.
#include "champ_spin.h"
#include "controle_itineraire.h"
#include "face_fenetre.h"
#include "simulateur_gps.h"
#include "vues_fenetre.h"

#include <QComboBox>
#include <QFile>
#include <QSignalBlocker>

#include <cmath>

namespace {

// Degrees, minutes, seconds and hundredths of |valeur|, rounded to the hundredth.
std::array<int32_t, 4> dms(double valeur) {
    const auto centiemes = static_cast<int64_t>(std::llround(std::abs(valeur) * 360000));
    return {static_cast<int32_t>(centiemes / 360000), static_cast<int32_t>(centiemes / 6000 % 60),
            static_cast<int32_t>(centiemes / 100 % 60), static_cast<int32_t>(centiemes % 100)};
}

void poser_sans_signal(Champ_spin* champ, int32_t valeur) {
    const QSignalBlocker bloque(champ);
    champ->setValue(valeur);
}

} // namespace

void Tsimu_gps::construire_itineraire() {
    Controle_itineraire::Liens liens;
    liens.poser_depart = [this](double lat, double lon, double alt) {
        const auto l = dms(lat), g = dms(lon);
        TComboBox_Latitude_signe->setCurrentText(lat < 0 ? "S" : "N");
        TComboBox_Longitude_signe->setCurrentText(lon < 0 ? "W" : "E");
        const std::array<Champ_spin*, 4> champs_lat{SpinEdit_Lat_degres, SpinEdit_Lat_minutes,
                                                    SpinEdit_Lat_secondes, SpinEdit_LAT_S100};
        const std::array<Champ_spin*, 4> champs_lon{SpinEdit_long_degres, SpinEdit_long_minutes,
                                                    SpinEdit_Long_secondes, SpinEdit_long_s100};
        for (size_t i = 0; i < 4; ++i) {
            poser_sans_signal(champs_lat[i], l[i]);
            poser_sans_signal(champs_lon[i], g[i]);
        }
        poser_sans_signal(SpinEdit_Altitude, static_cast<int32_t>(std::lround(std::max(alt, 0.0))));
    };
    liens.bloquer_cap = [this](bool route) {
        SpinEdit_route->setEnabled(!route);
        SpinEdit_Route_10->setEnabled(!route);
    };
    liens.montrer_cap = [this](int32_t route, int32_t route_10) {
        poser_sans_signal(SpinEdit_route, route);
        poser_sans_signal(SpinEdit_Route_10, route_10);
    };
    liens.options_changees = [this](const Options_sortie& o) {
        definir_options(o);
        if (option_changee_)
            option_changee_(QStringLiteral("route"));
    };
    liens.noter = [this](const QString& texte) { noter(texte); };
    liens.route_changee = [this] { vues_->definir_route(session_->points_itineraire()); };
    itineraire_ = new Controle_itineraire(*this, *menu_Fichier, Quitter1, *session_, std::move(liens));
    face_->sur_fin_tick([this] { itineraire_->apres_tick(); });
    face_->sur_itineraire([this](const QString& texte, bool) { noter(texte); });
}

void Tsimu_gps::suivre_itineraire_des_options(const Options_sortie& options) {
    if (!itineraire_)
        return;
    const Itineraire_charge* charge = session_->itineraire().charge();
    const QString chemin = QFile::decodeName(QByteArray::fromStdString(options.itineraire.fichier));
    if (chemin.isEmpty()) {
        if (charge)
            itineraire_->fermer();
        return;
    }
    if (charge && charge->chemin == chemin)
        return;
    itineraire_->ouvrir_des_options();
}
