#include "controle_itineraire.h"

#include "langue_texte.h"
#include "session.h"
#include "suivi_itineraire.h"

#include <QAction>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString texte_km(double metres) {
    return QString::number(metres / 1000, 'f', 3);
}

} // namespace

Controle_itineraire::Controle_itineraire(QMainWindow& fenetre, QMenu& fichier, QAction* avant,
                                         Session& session, Liens liens)
    : QObject(&fenetre), fenetre_(fenetre), session_(session), liens_(std::move(liens)) {
    ouvrir_ = new QAction(&fichier);
    ouvrir_->setObjectName("OuvrirItineraire1");
    fermer_ = new QAction(&fichier);
    fermer_->setObjectName("FermerItineraire1");
    fermer_->setEnabled(false);
    gpx_ = new QAction(&fichier);
    gpx_->setObjectName("EnregistrerGpx1");
    fichier.insertActions(avant, {ouvrir_, fermer_, gpx_});
    fichier.insertSeparator(avant);
    connect(ouvrir_, &QAction::triggered, this, &Controle_itineraire::ouvrir_choisi);
    connect(fermer_, &QAction::triggered, this, &Controle_itineraire::fermer);
    connect(gpx_, &QAction::triggered, this, &Controle_itineraire::enregistrer_choisi);

    panneau_ = new QDockWidget(&fenetre);
    panneau_->setObjectName("Panneau_itineraire");
    panneau_->setFeatures(QDockWidget::NoDockWidgetFeatures);
    auto* contenu = new QWidget(panneau_);
    auto* disposition = new QVBoxLayout(contenu);
    resume_ = new QLabel(contenu);
    resume_->setObjectName("Label_itineraire");
    resume_->setWordWrap(true);
    barre_ = new QProgressBar(contenu);
    barre_->setObjectName("Progression_itineraire");
    barre_->setRange(0, 1000);
    barre_->setTextVisible(false);
    disposition->addWidget(resume_);
    disposition->addWidget(barre_);
    panneau_->setWidget(contenu);
    fenetre.addDockWidget(Qt::BottomDockWidgetArea, panneau_);
    panneau_->hide();
    changer_langue();
}

void Controle_itineraire::changer_langue() {
    ouvrir_->setText(texte_fr_en("Ouvrir un itinéraire…", "Open route…"));
    fermer_->setText(texte_fr_en("Fermer l'itinéraire", "Close route"));
    gpx_->setText(texte_fr_en("Enregistrer la trace GPX…", "Record GPX track…"));
    panneau_->setWindowTitle(texte_fr_en("Itinéraire", "Route"));
    apres_tick();
}

void Controle_itineraire::erreur(const QString& texte) {
    QMessageBox boite(QMessageBox::Critical, texte_fr_en("Erreur", "Error"), texte, QMessageBox::Ok,
                      &fenetre_);
    boite.exec();
}

void Controle_itineraire::ouvrir_choisi() {
    const QString chemin =
        QFileDialog::getOpenFileName(&fenetre_, texte_fr_en("Ouvrir un itinéraire", "Open route"), QString(),
                                     texte_fr_en("Itinéraires (*.gpx *.csv)", "Routes (*.gpx *.csv)"));
    if (!chemin.isEmpty())
        ouvrir(chemin);
}

void Controle_itineraire::enregistrer_choisi() {
    const QString chemin =
        QFileDialog::getSaveFileName(&fenetre_, texte_fr_en("Enregistrer la trace GPX", "Record GPX track"),
                                     QStringLiteral("trace.gpx"), QStringLiteral("GPX (*.gpx)"));
    if (!chemin.isEmpty())
        enregistrer_gpx(chemin);
}

bool Controle_itineraire::ouvrir(const QString& chemin) {
    Options_sortie o = session_.options();
    o.itineraire.fichier = QFile::encodeName(chemin).toStdString();
    if (const auto refus = session_.charger_itineraire(o.itineraire)) {
        erreur(*refus);
        return false;
    }
    montrer_charge();
    liens_.options_changees(o);
    return true;
}

bool Controle_itineraire::ouvrir_des_options() {
    if (const auto refus = session_.charger_itineraire(session_.options().itineraire)) {
        liens_.noter(*refus);
        return false;
    }
    montrer_charge();
    return true;
}

void Controle_itineraire::montrer_charge() {
    const Itineraire& it = *session_.points_itineraire();
    liens_.poser_depart(it.sommet(0).lat, it.sommet(0).lon, it.sommet(0).alt);
    liens_.bloquer_cap(true);
    fermer_->setEnabled(true);
    panneau_->show();
    if (liens_.route_changee)
        liens_.route_changee();
    apres_tick();
}

void Controle_itineraire::fermer() {
    session_.fermer_itineraire();
    liens_.bloquer_cap(false);
    fermer_->setEnabled(false);
    panneau_->hide();
    if (liens_.route_changee)
        liens_.route_changee();
    Options_sortie o = session_.options();
    o.itineraire.fichier.clear();
    liens_.options_changees(o);
}

bool Controle_itineraire::enregistrer_gpx(const QString& chemin) {
    if (const auto refus = session_.enregistrer_gpx(chemin)) {
        erreur(*refus);
        return false;
    }
    return true;
}

void Controle_itineraire::apres_tick() {
    const Itineraire_charge* charge = session_.itineraire().charge();
    if (!charge)
        return;
    const Etat_simulation& etat = session_.etat();
    const Suivi_itineraire* suivi = Itineraire_session::suivi(etat);
    const double total = suivi ? suivi->parcours_m() : charge->itineraire->longueur_m();
    const double fait = suivi ? suivi->fait_m() : 0;
    const double reste = std::max(0.0, total - fait);
    const double vitesse_ms = etat.V_fond / 3.6;
    QString temps = QStringLiteral("--:--:--");
    if (vitesse_ms > 0) {
        const auto secondes = static_cast<int64_t>(std::llround(reste / vitesse_ms));
        temps = QStringLiteral("%1:%2:%3")
                    .arg(secondes / 3600, 2, 10, QChar('0'))
                    .arg(secondes / 60 % 60, 2, 10, QChar('0'))
                    .arg(secondes % 60, 2, 10, QChar('0'));
    }
    resume_->setText(texte_fr_en("%1 : %2 points, %3 km ; fait %4 km, reste %5 km, %6 à la vitesse actuelle",
                                 "%1: %2 points, %3 km; done %4 km, left %5 km, %6 at the current speed")
                         .arg(charge->nom)
                         .arg(charge->itineraire->nombre())
                         .arg(texte_km(total), texte_km(fait), texte_km(reste), temps));
    barre_->setValue(total > 0 ? static_cast<int>(std::lround(fait / total * 1000)) : 0);
    if (etat.Validation_faite)
        liens_.montrer_cap(etat.Route_fond, etat.Route_10_fond);
}
