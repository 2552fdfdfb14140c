#include "barre_etat.h"

#include "libelle_chemin.h"

#include <QLabel>

Barre_etat::Barre_etat(QWidget* parent) : QStatusBar(parent), panneau_(new QLabel(this)) {
    panneau_->setObjectName("StatusBar_texte");
    addWidget(panneau_, 1);
    setFixedHeight(18);
}

void Barre_etat::definir_texte(const QString& texte, bool alerte) {
    panneau_->setText(texte);
    if (alerte == alerte_)
        return;
    alerte_ = alerte;
    panneau_->setAutoFillBackground(alerte);
    QPalette couleurs = panneau_->palette();
    if (alerte)
        couleurs.setColor(QPalette::Window, Qt::red);
    else
        couleurs.setColor(QPalette::Window, palette().color(QPalette::Window));
    panneau_->setPalette(couleurs);
}

QString Barre_etat::texte() const {
    return panneau_->text();
}

void Barre_etat::montrer_dossier(const QString& chemin) {
    auto* dossier = new Libelle_chemin({"Dossier : ", "Folder: "}, chemin, this);
    dossier->setObjectName("StatusBar_dossier");
    addPermanentWidget(dossier);
}

void Barre_etat::definir_note(const QString& note) {
    if (!note_) {
        note_ = new QLabel(this);
        note_->setObjectName("StatusBar_note");
        addPermanentWidget(note_);
    }
    note_->setText(note);
}

QString Barre_etat::note() const {
    return note_ ? note_->text() : QString();
}

void Barre_etat::definir_sorties(const QString& texte) {
    if (!sorties_) {
        if (texte.isEmpty())
            return; // every output off: the bar stays as it always was
        sorties_ = new QLabel(this);
        sorties_->setObjectName("StatusBar_sorties");
        insertPermanentWidget(1, sorties_); // right after the port texts, before the folder
    }
    sorties_->setText(texte);
}

QString Barre_etat::sorties() const {
    return sorties_ ? sorties_->text() : QString();
}

void Barre_etat::definir_debit(const QString& texte) {
    if (!debit_) {
        debit_ = new QLabel(this);
        debit_->setObjectName("StatusBar_debit");
        addPermanentWidget(debit_);
    }
    debit_->setText(texte);
}

QString Barre_etat::debit() const {
    return debit_ ? debit_->text() : QString();
}

void Barre_etat::definir_journal(const QString& texte, bool alerte) {
    if (!journal_) {
        journal_ = new QLabel(this);
        journal_->setObjectName("StatusBar_journal");
        addPermanentWidget(journal_);
    }
    journal_->setText(texte);
    journal_->setToolTip(texte);
    journal_->setAutoFillBackground(alerte);
    QPalette couleurs = journal_->palette();
    couleurs.setColor(QPalette::Window, alerte ? QColor(Qt::red) : palette().color(QPalette::Window));
    journal_->setPalette(couleurs);
}

QString Barre_etat::journal() const {
    return journal_ ? journal_->text() : QString();
}

bool Barre_etat::journal_en_alerte() const {
    return journal_ && journal_->autoFillBackground();
}

#include "moc_barre_etat.cpp"
