#include "reglages_fenetre.h"

#include "champ_spin.h"
#include "controle_itineraire.h"
#include "prereglages.h"
#include "simulateur_gps.h"
#include "table_options.h"
#include "vues_fenetre.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

void poser(Champ_spin* champ, const std::optional<int32_t>& v) {
    if (v)
        champ->setValue(*v);
}

void poser(QCheckBox* coche, const std::optional<bool>& v) {
    if (v)
        coche->setChecked(*v);
}

void poser(const std::optional<Position_dms>& p, QComboBox* signe, Champ_spin* degres, Champ_spin* minutes,
           Champ_spin* secondes, Champ_spin* s100) {
    if (!p)
        return;
    signe->setCurrentText(QString(QChar::fromLatin1(p->hemisphere)));
    degres->setValue(p->degres);
    minutes->setValue(p->minutes);
    secondes->setValue(p->secondes);
    s100->setValue(p->s100);
}

} // namespace

void Tsimu_gps::definir_prereglages(const Prereglages& p) {
    poser(p.latitude, TComboBox_Latitude_signe, SpinEdit_Lat_degres, SpinEdit_Lat_minutes,
          SpinEdit_Lat_secondes, SpinEdit_LAT_S100);
    poser(p.longitude, TComboBox_Longitude_signe, SpinEdit_long_degres, SpinEdit_long_minutes,
          SpinEdit_Long_secondes, SpinEdit_long_s100);
    poser(SpinEdit_Altitude, p.altitude);
    poser(SpinEdit_V_Horizontale, p.vitesse);
    poser(SpinEdit_V_Verticale, p.montee);
    poser(SpinEdit_route, p.route);
    poser(SpinEdit_Route_10, p.route_10);
    poser(SpinEdit_sequence, p.sequence);
    poser(SpinEdit_Nb_sat, p.nb_sat);
    poser(SpinEdit_HDOP_1, p.hdop_1);
    poser(SpinEdit_HDOP_2, p.hdop_2);
    if (p.position_valide)
        TComboBox_trame_valide->setCurrentText(*p.position_valide ? "Y" : "N");
    if (p.mode_indicateur)
        ComboBox_mode_indicator->setCurrentText(
            QString::fromStdString(texte_mode_indicateur(*p.mode_indicateur)));
    poser(CheckBox_GPGGA, p.gga);
    poser(CheckBox_GPVTG, p.vtg);
    poser(CheckBox_GPRMC, p.rmc);
}

Prereglages Tsimu_gps::prereglages() const {
    const auto position = [](QComboBox* signe, Champ_spin* degres, Champ_spin* minutes, Champ_spin* secondes,
                             Champ_spin* s100) {
        const QString h = signe->currentText();
        return Position_dms{degres->value(), minutes->value(), secondes->value(), s100->value(),
                            h.isEmpty() ? 'N' : static_cast<char>(h.at(0).unicode())};
    };
    Prereglages p;
    p.latitude = position(TComboBox_Latitude_signe, SpinEdit_Lat_degres, SpinEdit_Lat_minutes,
                          SpinEdit_Lat_secondes, SpinEdit_LAT_S100);
    p.longitude = position(TComboBox_Longitude_signe, SpinEdit_long_degres, SpinEdit_long_minutes,
                           SpinEdit_Long_secondes, SpinEdit_long_s100);
    p.altitude = SpinEdit_Altitude->value();
    p.vitesse = SpinEdit_V_Horizontale->value();
    p.montee = SpinEdit_V_Verticale->value();
    p.route = SpinEdit_route->value();
    p.route_10 = SpinEdit_Route_10->value();
    p.sequence = SpinEdit_sequence->value();
    p.nb_sat = SpinEdit_Nb_sat->value();
    p.hdop_1 = SpinEdit_HDOP_1->value();
    p.hdop_2 = SpinEdit_HDOP_2->value();
    // As the sentences read them: the first letter of each list's text.
    p.position_valide = TComboBox_trame_valide->currentText().startsWith('Y');
    const QString mode = ComboBox_mode_indicator->currentText();
    if (!mode.isEmpty() && QStringLiteral("ADEN").contains(mode.at(0)))
        p.mode_indicateur = static_cast<char>(mode.at(0).unicode());
    p.gga = CheckBox_GPGGA->isChecked();
    p.vtg = CheckBox_GPVTG->isChecked();
    p.rmc = CheckBox_GPRMC->isChecked();
    return p;
}

void appliquer_prereglages(Tsimu_gps& f, const Prereglages& p) {
    f.definir_prereglages(p);
}

void appliquer_reglages(Tsimu_gps& f, const Reglages& r) {
    appliquer_prereglages(f, r.champs);
    f.definir_surcharge_port({r.port, r.vitesse_port});
    if (!r.enregistrement_gpx.isEmpty())
        f.itineraire().enregistrer_gpx(r.enregistrement_gpx);
}

void brancher_fichier_ini(Tsimu_gps& f, const Fichier_ini& ini, const Reglages& r) {
    Fichier_ini fichier = ini;
    // --no-ini: the defaults, and nothing written back.
    const Lecture_ini lue = r.sans_ini ? Lecture_ini{} : fichier.lire();
    f.definir_options(options_de_la_seance(lue.options, r));
    if (!lue.note.isEmpty())
        f.noter(lue.note);
    // Opened now: a listener can attach before the validation.
    f.definir_sorties(r.sorties.sur(lue.sorties));
    if (r.sans_ini)
        return;
    f.vues().definir_ini(fichier.chemin());
    f.sur_option_changee([&f, fichier](const QString& nom) {
        const QString note = nom == QLatin1String("custom") ? fichier.enregistrer_gabarits(f.options())
                                                            : fichier.enregistrer(nom, f.options());
        if (!note.isEmpty())
            f.noter(note);
    });
    f.sur_sorties_choisies([&f, fichier](const Reglages_sorties& sorties) {
        const QString note = fichier.enregistrer_sorties(sorties);
        if (!note.isEmpty())
            f.noter(note);
    });
}

void ajouter_note(Tsimu_gps& f, const QString& note) {
    const QString avant = f.note();
    f.noter(avant.isEmpty() ? note : avant + QStringLiteral(" ; ") + note);
}
