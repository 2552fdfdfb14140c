#include "reglages_fenetre.h"

#include "champ_spin.h"
#include "choix_sortie.h"
#include "simulateur_gps.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

template <class T> T* controle(Tsimu_gps& f, const char* nom) {
    return f.findChild<T*>(QString::fromLatin1(nom));
}

void spin(Tsimu_gps& f, const char* nom, const std::optional<int32_t>& v) {
    if (v)
        controle<Champ_spin>(f, nom)->setValue(*v);
}

void position(Tsimu_gps& f, const std::optional<Position_dms>& p, const char* signe, const char* degres,
              const char* minutes, const char* secondes, const char* s100) {
    if (!p)
        return;
    controle<QComboBox>(f, signe)->setCurrentText(QString(QChar::fromLatin1(p->hemisphere)));
    controle<Champ_spin>(f, degres)->setValue(p->degres);
    controle<Champ_spin>(f, minutes)->setValue(p->minutes);
    controle<Champ_spin>(f, secondes)->setValue(p->secondes);
    controle<Champ_spin>(f, s100)->setValue(p->s100);
}

void coche(Tsimu_gps& f, const char* nom, const std::optional<bool>& v) {
    if (v)
        controle<QCheckBox>(f, nom)->setChecked(*v);
}

} // namespace

void appliquer_prereglages(Tsimu_gps& f, const Prereglages& p) {
    position(f, p.latitude, "TComboBox_Latitude_signe", "SpinEdit_Lat_degres", "SpinEdit_Lat_minutes",
             "SpinEdit_Lat_secondes", "SpinEdit_LAT_S100");
    position(f, p.longitude, "TComboBox_Longitude_signe", "SpinEdit_long_degres", "SpinEdit_long_minutes",
             "SpinEdit_Long_secondes", "SpinEdit_long_s100");
    spin(f, "SpinEdit_Altitude", p.altitude);
    spin(f, "SpinEdit_V_Horizontale", p.vitesse);
    spin(f, "SpinEdit_V_Verticale", p.montee);
    spin(f, "SpinEdit_route", p.route);
    spin(f, "SpinEdit_Route_10", p.route_10);
    spin(f, "SpinEdit_sequence", p.sequence);
    coche(f, "CheckBox_GPGGA", p.gga);
    coche(f, "CheckBox_GPVTG", p.vtg);
    coche(f, "CheckBox_GPRMC", p.rmc);
}

void appliquer_reglages(Tsimu_gps& f, const Reglages& r) {
    appliquer_prereglages(f, r.champs);
    f.definir_surcharge_port({r.port, r.vitesse_port});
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
    f.sur_option_changee([&f, fichier](const QString& nom) {
        const QString note = fichier.enregistrer(nom, f.options());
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
