#include "scenario_fenetre.h"

#include "commande_rejeu.h"
#include "groupe_sorties.h"
#include "ligne_commande.h"
#include "reglages_fenetre.h"
#include "scenario.h"
#include "session.h"
#include "simulateur_gps.h"
#include "table_options.h"

#include <QAction>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSaveFile>
#include <QSettings>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int recents_max = 6;

QString en(Langue l, const char* francais, const char* anglais) {
    return en_langue(l, francais, anglais);
}

} // namespace

Scenario_fenetre::Scenario_fenetre(Tsimu_gps& fenetre, QMenu* fichier, QAction* avant)
    : QObject(&fenetre), fenetre_(fenetre) {
    ouvrir_ = new QAction(fichier);
    ouvrir_->setObjectName("Ouvrir_scenario");
    enregistrer_ = new QAction(fichier);
    enregistrer_->setObjectName("Enregistrer_scenario");
    menu_recents_ = new QMenu(fichier);
    menu_recents_->setObjectName("Scenarios_recents");
    fichier->insertAction(avant, ouvrir_);
    fichier->insertMenu(avant, menu_recents_);
    fichier->insertAction(avant, enregistrer_);
    fichier->insertSeparator(avant);
    connect(ouvrir_, &QAction::triggered, this, [this] {
        const QString chemin = QFileDialog::getOpenFileName(
            &fenetre_, ouvrir_->text(), QString(), en(langue_, "Scénarios (*.ini)", "Scenarios (*.ini)"));
        if (!chemin.isEmpty())
            ouvrir(chemin);
    });
    connect(enregistrer_, &QAction::triggered, this, [this] {
        const QString chemin =
            QFileDialog::getSaveFileName(&fenetre_, enregistrer_->text(), QString(),
                                         en(langue_, "Scénarios (*.ini)", "Scenarios (*.ini)"));
        if (!chemin.isEmpty())
            enregistrer(chemin);
    });

    // Beside the window, shown once a scenario is opened.
    vue_ = new QDialog(&fenetre_);
    vue_->setObjectName("Chronologie");
    auto* disposition = new QVBoxLayout(vue_);
    prochain_ = new QLabel(vue_);
    prochain_->setObjectName("Prochain_changement");
    table_ = new QTableWidget(0, 3, vue_);
    table_->setObjectName("Table_chronologie");
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    disposition->addWidget(prochain_);
    disposition->addWidget(table_);
    vue_->resize(420, 260);
    rafraichir_ = new QTimer(this);
    rafraichir_->setInterval(250);
    connect(rafraichir_, &QTimer::timeout, this, [this] { rafraichir(); });
    legender();
    refaire_recents();
}

void Scenario_fenetre::definir_fichier_recents(const QString& chemin_ini) {
    chemin_ini_ = chemin_ini;
    if (!chemin_ini_.isEmpty())
        recents_ = QSettings(chemin_ini_, QSettings::IniFormat).value("scenarios/recent").toStringList();
    refaire_recents();
}

bool Scenario_fenetre::ouvrir(const QString& chemin) {
    // Read as the command line reads it, with the same refusals.
    const Resultat_ligne l =
        analyser_ligne_commande({QStringLiteral("Project1"), "--headless", "--scenario=" + chemin});
    if (l.issue != Resultat_ligne::Issue::lancer) {
        fenetre_.rapporter(l.texte);
        return false;
    }
    const Reglages& r = l.reglages;
    Options_sortie o = options_de_la_seance(fenetre_.options(), r);
    if (r.trames_imposees) {
        o.trames.GGA = r.champs.gga.value_or(true);
        o.trames.VTG = r.champs.vtg.value_or(true);
        o.trames.RMC = r.champs.rmc.value_or(true);
    }
    fenetre_.definir_options(o);
    appliquer_reglages(fenetre_, r);
    if (!r.sorties.vide())
        fenetre_.definir_sorties(r.sorties.sur(fenetre_.sorties().reglages()));
    adopter(r.chemin_scenario, r.chronologie);
    // A log it names replays as from the File menu; the validation that starts it starts the timeline.
    if (!r.rejeu.isEmpty())
        fenetre_.rejeu().rejouer(r.rejeu, r.rejeu_depuis_ms);
    return true;
}

bool Scenario_fenetre::enregistrer(const QString& chemin) {
    Reglages r;
    r.options = fenetre_.options();
    r.champs = fenetre_.prereglages();
    r.sorties = sorties_allumees(fenetre_.sorties().reglages());
    QSaveFile f(chemin);
    const QByteArray octets = texte_scenario(r, chronologie_).toUtf8();
    if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size() || !f.commit()) {
        fenetre_.rapporter(chemin + QStringLiteral(" : ") + f.errorString());
        return false;
    }
    noter_recent(QFileInfo(chemin).absoluteFilePath());
    return true;
}

void Scenario_fenetre::adopter(const QString& chemin, Chronologie chronologie) {
    noter_recent(chemin);
    brancher(std::move(chronologie));
    vue_->setWindowTitle(en(langue_, "Chronologie : ", "Timeline: ") + QFileInfo(chemin).fileName());
    vue_->show();
    rafraichir_->start();
}

void Scenario_fenetre::brancher(Chronologie chronologie) {
    chronologie_ = std::move(chronologie);
    faits_.assign(chronologie_.size(), false);
    std::vector<int64_t> instants;
    for (const Echeance_scenario& e : chronologie_)
        instants.push_back(e.ms);
    fenetre_.session().definir_chronologie(std::move(instants), [this](size_t i) { return appliquer(i); });
    table_->setRowCount(static_cast<int>(chronologie_.size()));
    for (int i = 0; i < table_->rowCount(); ++i) {
        const Echeance_scenario& e = chronologie_[static_cast<size_t>(i)];
        table_->setItem(i, 0, new QTableWidgetItem(e.temps));
        table_->setItem(i, 1, new QTableWidgetItem(e.texte));
        table_->setItem(i, 2, new QTableWidgetItem());
    }
    rafraichir();
}

// Through the window's controls, as the operator would change them during the run.
bool Scenario_fenetre::appliquer(size_t i) {
    const Echeance_scenario& e = chronologie_[i];
    const Effet_echeance effet = effet_echeance(e, fenetre_.options(), fenetre_.sorties().reglages());
    if (effet.options)
        fenetre_.definir_options(effet.changes.options);
    if (effet.champs)
        appliquer_prereglages(fenetre_, effet.changes.champs);
    if (effet.sorties)
        fenetre_.definir_sorties(*effet.sorties);
    if (effet.pause_rejeu)
        fenetre_.rejeu().mettre_en_pause(*effet.pause_rejeu);
    faits_[i] = true;
    rafraichir();
    if (e.arret) {
        // No timed burst after it; a new validation starts the run and its timeline again.
        fenetre_.session().minuterie().arreter();
        fenetre_.session().calendrier().arreter();
        if (fenetre_.rejeu().rejeu())
            fenetre_.rejeu().terminer();
    }
    return !e.arret;
}

QString Scenario_fenetre::texte_prochain() const {
    const Chronologie_session& c = fenetre_.session().chronologie();
    if (chronologie_.empty())
        return {};
    if (!c.demarree())
        return en(langue_, "La chronologie part à la validation", "The timeline starts at validation");
    const std::optional<size_t> i = c.prochaine();
    if (!i)
        return en(langue_, "Plus aucun changement", "No change left");
    const int64_t reste = std::max<int64_t>(0, c.instant(*i) - c.ecoule_ms(fenetre_.session().temps_ms()));
    return en(langue_, "Prochain changement : %1 dans %2 s", "Next change: %1 in %2 s")
        .arg(chronologie_[*i].temps + '=' + chronologie_[*i].texte)
        .arg(QString::number(static_cast<double>(reste) / 1000.0, 'f', 1));
}

void Scenario_fenetre::rafraichir() {
    prochain_->setText(texte_prochain());
    for (int i = 0; i < table_->rowCount(); ++i) {
        if (QTableWidgetItem* fait = table_->item(i, 2))
            fait->setText(faits_[static_cast<size_t>(i)] ? en(langue_, "oui", "yes") : QString());
    }
}

void Scenario_fenetre::noter_recent(const QString& chemin) {
    recents_.removeAll(chemin);
    recents_.prepend(chemin);
    while (recents_.size() > recents_max)
        recents_.removeLast();
    if (!chemin_ini_.isEmpty())
        QSettings(chemin_ini_, QSettings::IniFormat).setValue("scenarios/recent", recents_);
    refaire_recents();
}

void Scenario_fenetre::refaire_recents() {
    menu_recents_->clear();
    for (const QString& chemin : recents_) {
        QAction* a = menu_recents_->addAction(QFileInfo(chemin).fileName());
        a->setToolTip(chemin);
        connect(a, &QAction::triggered, this, [this, chemin] { ouvrir(chemin); });
    }
    menu_recents_->setEnabled(!recents_.isEmpty());
}

void Scenario_fenetre::changer_langue(Langue langue) {
    langue_ = langue;
    legender();
    rafraichir();
}

void Scenario_fenetre::legender() {
    ouvrir_->setText(en(langue_, "Ouvrir un scénario…", "Open scenario…"));
    enregistrer_->setText(en(langue_, "Enregistrer le scénario sous…", "Save scenario as…"));
    menu_recents_->setTitle(en(langue_, "Scénarios récents", "Recent scenarios"));
    table_->setHorizontalHeaderLabels(
        {en(langue_, "Temps", "Time"), en(langue_, "Changement", "Change"), en(langue_, "Fait", "Done")});
}
