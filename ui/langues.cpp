#include "langues.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QString>
#include <QWidget>

#include <string_view>

const std::array<Legende, 19> legendes{{
    {"Button1_Init", "Validation et ouverture port serie", "Validation and open serial port"},
    {"Label7", "Valider en premier pour ouvrir le port série", "Validate first to open serial port"},
    {"Label13", "Repetition trames", "Repeat sentenses"},
    {"Label15", "tous les :", "every :"},
    {"Button_update", "Transmission manuelle", "Manuel Transmission"},
    {"Label6", "Ces paramétres sont validés à chaque modification",
     "These parameters are validated on each change"},
    {"Label_Valeurs_courantes", "Valeurs courantes", "Currents Values"},
    {"Label2", "Nombre de", "Number of"},
    {"Label5", "séquences", "transmited "},
    {"Label12", "transmises:", "sequences:"},
    {"Label17", "Distance (Métres): ", "Distance (Meters): "},
    {"Label18", "Altitude (Métres):", "Altitude (Meters):"},
    {"Label19", "Altitude (Pieds) :", "Altitude (Feet) :"},
    {"Label20", "Heure :", "Time :"},
    {"Label21", "Heure à l'initialisation :", "Init Time     :"},
    {"Label4", "Position valide ?", "Fix valid ?"},
    {"Label22", "Port série :", "Serial Port :"},
    {"menu_Fichier", "&Fichier", "&File"},
    {"Aide1", "&Aide", "&Help"},
}};

const std::array<Legende, 8> legendes_options{{
    {"menu_Options", "&Options", "&Options"},
    {"Option_standard", "Récepteur NMEA standard", "Standard NMEA receiver"},
    {"Option_checksum", "Somme de contrôle NMEA", "NMEA checksum"},
    {"Option_time", "Heure UTC", "UTC time"},
    {"Option_date", "Date du jour", "Today's date"},
    {"Option_motion", "Mouvement sur l'ellipsoïde", "Motion on the ellipsoid"},
    {"Sorties1", "Sorties", "Outputs"},
    {"Recepteur1", "Récepteur...", "Receiver..."},
}};

const Legende& legende_options(const char* controle) {
    for (const Legende& l : legendes_options) {
        if (std::string_view(l.controle) == controle)
            return l;
    }
    return legendes_options.front();
}

const std::array<Legende, 4> legendes_sorties{{
    {"Sorties", "Sorties", "Outputs"},
    {"Sorties_ok", "OK", "OK"},
    {"Sorties_appliquer", "Appliquer", "Apply"},
    {"Sorties_fermer", "Fermer", "Close"},
}};

Langue langue_du_choix(int index) {
    return index == 1 ? Langue::anglais : Langue::francais;
}

namespace {

void appliquer_table(QWidget& fenetre, Langue langue, const auto& table) {
    for (const Legende& ligne : table) {
        const QString texte = en_langue(langue, ligne.francais, ligne.anglais);
        QObject* controle = fenetre.findChild<QObject*>(QString::fromLatin1(ligne.controle));
        if (auto* label = qobject_cast<QLabel*>(controle)) {
            label->setText(texte);
            label->adjustSize(); // labels grow to the right of their left edge
        } else if (auto* bouton = qobject_cast<QAbstractButton*>(controle)) {
            bouton->setText(texte);
        } else if (auto* menu = qobject_cast<QMenu*>(controle)) {
            menu->setTitle(texte);
        } else if (auto* action = qobject_cast<QAction*>(controle)) {
            action->setText(texte);
        }
    }
}

} // namespace

void appliquer_langue(QWidget& fenetre, Langue langue) {
    appliquer_table(fenetre, langue, legendes);
    appliquer_table(fenetre, langue, legendes_options);
}

void appliquer_langue_sorties(QWidget& dialogue, Langue langue) {
    for (const Legende& ligne : legendes_sorties) {
        const QString texte = en_langue(langue, ligne.francais, ligne.anglais);
        if (dialogue.objectName() == QLatin1String(ligne.controle)) {
            dialogue.setWindowTitle(texte);
            continue;
        }
        QObject* controle = dialogue.findChild<QObject*>(QString::fromLatin1(ligne.controle));
        if (auto* label = qobject_cast<QLabel*>(controle)) {
            label->setText(texte);
        } else if (auto* bouton = qobject_cast<QAbstractButton*>(controle)) {
            bouton->setText(texte);
        }
    }
}
