#include "commande_rejeu.h"

#include "langue_texte.h"
#include "ouverture_journal.h"
#include "rejeu_session.h"
#include "session.h"
#include "texte_rejeu.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QToolBar>

#include <algorithm>
#include <utility>

namespace {

QString texte_action(Langue l) {
    return en_langue(l, "Rejouer un journal NMEA…", "Replay NMEA log…");
}

} // namespace

Commande_rejeu::Commande_rejeu(QMainWindow& fenetre, Session& session, QMenu& menu, QAction* avant,
                               Liens liens)
    : QObject(&fenetre), fenetre_(fenetre), session_(session), liens_(std::move(liens)) {
    action_ = new QAction(texte_action(langue_), &menu);
    action_->setObjectName("Rejouer1");
    menu.insertAction(avant, action_);
    connect(action_, &QAction::triggered, this, &Commande_rejeu::choisir_fichier);

    barre_ = new QToolBar(&fenetre);
    barre_->setObjectName("Barre_rejeu");
    barre_->setMovable(false);
    pause_ = new QPushButton(barre_);
    pause_->setObjectName("Rejeu_pause");
    arret_ = new QPushButton(barre_);
    arret_->setObjectName("Rejeu_arret");
    progression_ = new QProgressBar(barre_);
    progression_->setObjectName("Rejeu_progression");
    curseur_ = new QSlider(Qt::Horizontal, barre_);
    curseur_->setObjectName("Rejeu_curseur");
    etat_ = new QLabel(barre_);
    etat_->setObjectName("Rejeu_etat");
    barre_->addWidget(pause_);
    barre_->addWidget(arret_);
    barre_->addWidget(progression_);
    barre_->addWidget(curseur_);
    barre_->addWidget(etat_);
    fenetre.addToolBar(Qt::BottomToolBarArea, barre_);
    barre_->hide();
    changer_langue(langue_);

    connect(pause_, &QPushButton::clicked, this, &Commande_rejeu::basculer_pause);
    connect(arret_, &QPushButton::clicked, this, &Commande_rejeu::terminer);
    // The seek when the slider is let go (or moved by the keys), not at every step of a drag.
    connect(curseur_, &QSlider::sliderReleased, this, [this] { chercher(curseur_->value()); });
    connect(curseur_, &QSlider::actionTriggered, this, [this](int action) {
        // The value is set after this signal: read it once the step is done.
        if (action != QAbstractSlider::SliderMove && !curseur_->isSliderDown())
            QMetaObject::invokeMethod(
                this, [this] { chercher(curseur_->value()); }, Qt::QueuedConnection);
    });
}

Commande_rejeu::~Commande_rejeu() = default;

void Commande_rejeu::changer_langue(Langue langue) {
    langue_ = langue;
    action_->setText(texte_action(langue));
    arret_->setText(en_langue(langue, "Arrêter", "Stop"));
    const bool en_pause = rejeu_ && rejeu_->etat() == Rejeu_session::Etat::en_pause;
    pause_->setText(en_pause ? en_langue(langue, "Reprendre", "Resume")
                             : en_langue(langue, "Pause", "Pause"));
}

void Commande_rejeu::choisir_fichier() {
    const QString chemin = QFileDialog::getOpenFileName(&fenetre_, texte_action(langue_));
    if (!chemin.isEmpty())
        rejouer(chemin);
}

bool Commande_rejeu::rejouer(const QString& chemin, std::optional<int64_t> depuis_ms) {
    // Standard input is read a line at a time as it comes: the window would wait on it.
    if (chemin == QLatin1String("-")) {
        if (liens_.signaler)
            liens_.signaler(texte_fr_en("L'entrée standard ne se rejoue qu'avec --headless",
                                        "Standard input is replayed with --headless only"));
        return false;
    }
    arreter();
    const Options_sortie& o = session_.options();
    Reglage_rejeu r;
    r.acceleration_milliemes = o.rejeu.acceleration_milliemes;
    r.ecart_max_ms = o.rejeu.ecart_max_ms;
    r.boucle = o.rejeu.boucle;
    r.restamper = o.rejeu.restamper;
    r.depuis_ms = depuis_ms;
    r.pas_sans_heure_ms = o.cadence > 0 ? 1000 / o.cadence : 1000;
    Rejeu_ouvert ouvert =
        ouvrir_rejeu(QFile::encodeName(chemin).toStdString(), r, session_.journal().chemin());
    if (ouvert.refus != Refus_journal::aucun) {
        if (liens_.signaler)
            liens_.signaler(texte_refus_rejeu(ouvert.refus, chemin));
        return false;
    }
    if (liens_.preparer)
        liens_.preparer();
    chemin_ = chemin;
    total_ = ouvert.rejeu->total();
    rejeu_ = std::make_unique<Rejeu_session>(session_, std::move(ouvert.rejeu),
                                             liens_.minuterie ? liens_.minuterie() : nullptr);
    rejeu_->sur_epoque([this] { montrer(); });
    rejeu_->sur_fin([this] { finir(); });
    progression_->setRange(0, static_cast<int>(std::max<int64_t>(1, total_)));
    curseur_->setRange(0, static_cast<int>(std::max<int64_t>(0, total_ - 1)));
    curseur_->setValue(0);
    curseur_->setEnabled(rejeu_->journal().peut_chercher());
    pause_->setEnabled(true);
    arret_->setEnabled(true);
    if (liens_.lecture_seule)
        liens_.lecture_seule(true);
    barre_->show();
    rejeu_->demarrer();
    changer_langue(langue_);
    montrer();
    return true;
}

bool Commande_rejeu::chercher(int64_t numero) {
    if (!rejeu_ || !rejeu_->aller_a(numero))
        return false;
    // Sought after its end, the replay waits, paused, at that epoch.
    if (rejeu_->etat() != Rejeu_session::Etat::fini) {
        pause_->setEnabled(true);
        arret_->setEnabled(true);
        etat_->clear();
        if (liens_.lecture_seule)
            liens_.lecture_seule(true);
    }
    changer_langue(langue_);
    montrer();
    return true;
}

void Commande_rejeu::arreter() {
    if (rejeu_ && rejeu_->etat() != Rejeu_session::Etat::fini)
        rejeu_->arreter();
}

void Commande_rejeu::basculer_pause() {
    if (!rejeu_)
        return;
    if (rejeu_->etat() == Rejeu_session::Etat::en_pause)
        rejeu_->reprendre();
    else
        rejeu_->mettre_en_pause();
    changer_langue(langue_);
}

void Commande_rejeu::mettre_en_pause(bool oui) {
    if (!rejeu_ || rejeu_->etat() == Rejeu_session::Etat::fini)
        return;
    if ((rejeu_->etat() == Rejeu_session::Etat::en_pause) != oui)
        basculer_pause();
}

void Commande_rejeu::terminer() {
    if (!rejeu_ || rejeu_->etat() == Rejeu_session::Etat::fini)
        return;
    arreter();
    finir();
}

void Commande_rejeu::montrer() {
    if (!rejeu_)
        return;
    const int64_t fait = rejeu_->numero_courant() + 1;
    progression_->setValue(static_cast<int>(std::min<int64_t>(fait, progression_->maximum())));
    progression_->setFormat(QStringLiteral("%1 / %2  %3")
                                .arg(fait)
                                .arg(total_)
                                .arg(texte_heure_rejeu(rejeu_->heure_courante_ms())));
    if (!curseur_->isSliderDown())
        curseur_->setValue(static_cast<int>(std::max<int64_t>(0, rejeu_->numero_courant())));
}

void Commande_rejeu::finir() {
    if (!rejeu_)
        return;
    montrer();
    pause_->setEnabled(false);
    arret_->setEnabled(false);
    const QString bilan =
        texte_fin_rejeu(chemin_, rejeu_->journal().trames_lues(), rejeu_->journal().lignes_ignorees());
    etat_->setText(bilan);
    if (liens_.bilan)
        liens_.bilan(bilan);
    if (liens_.lecture_seule)
        liens_.lecture_seule(false);
}
