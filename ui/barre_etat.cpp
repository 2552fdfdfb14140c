#include "barre_etat.h"

#include "libelle_chemin.h"
#include "libelle_raccourci.h"

namespace {

// A panel keeps up to this many characters before it gives way; the folder gives way first.
constexpr int caracteres_port = 50;
constexpr int caracteres_panneau = 12;

} // namespace

Barre_etat::Barre_etat(QWidget* parent)
    : QStatusBar(parent), panneau_(new Libelle_raccourci(caracteres_port, this)) {
    panneau_->setObjectName("StatusBar_texte");
    addWidget(panneau_, 1);
    setFixedHeight(18);
}

void Barre_etat::definir_texte(const QString& texte, bool alerte) {
    panneau_->definir(texte);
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
    return panneau_->texte_complet();
}

void Barre_etat::montrer_dossier(const QString& chemin) {
    auto* dossier = new Libelle_chemin({"Dossier : ", "Folder: "}, chemin, this);
    dossier->setObjectName("StatusBar_dossier");
    addPermanentWidget(dossier);
}

void Barre_etat::definir_note(const QString& note) {
    if (!note_) {
        note_ = new Libelle_raccourci(caracteres_panneau, this);
        note_->setObjectName("StatusBar_note");
        addPermanentWidget(note_);
    }
    note_->definir(note);
}

QString Barre_etat::note() const {
    return note_ ? note_->texte_complet() : QString();
}

void Barre_etat::definir_sorties(const QString& texte) {
    if (!sorties_) {
        if (texte.isEmpty())
            return; // every output off: the bar stays as it always was
        sorties_ = new Libelle_raccourci(caracteres_panneau, this);
        sorties_->setObjectName("StatusBar_sorties");
        insertPermanentWidget(1, sorties_); // right after the port texts, before the folder
    }
    sorties_->definir(texte);
}

QString Barre_etat::sorties() const {
    return sorties_ ? sorties_->texte_complet() : QString();
}

void Barre_etat::definir_debit(const QString& texte) {
    if (!debit_) {
        debit_ = new Libelle_raccourci(caracteres_panneau, this);
        debit_->setObjectName("StatusBar_debit");
        addPermanentWidget(debit_);
    }
    debit_->definir(texte);
}

QString Barre_etat::debit() const {
    return debit_ ? debit_->texte_complet() : QString();
}

// Whatever the panels hold, the window may be as narrow as the operator likes.
QSize Barre_etat::minimumSizeHint() const {
    return {0, QStatusBar::minimumSizeHint().height()};
}

void Barre_etat::definir_journal(const QString& texte, bool alerte) {
    if (!journal_) {
        journal_ = new Libelle_raccourci(caracteres_panneau, this);
        journal_->setObjectName("StatusBar_journal");
        addPermanentWidget(journal_);
    }
    journal_->definir(texte);
    journal_->setAutoFillBackground(alerte);
    QPalette couleurs = journal_->palette();
    couleurs.setColor(QPalette::Window, alerte ? QColor(Qt::red) : palette().color(QPalette::Window));
    journal_->setPalette(couleurs);
}

QString Barre_etat::journal() const {
    return journal_ ? journal_->texte_complet() : QString();
}

bool Barre_etat::journal_en_alerte() const {
    return journal_ && journal_->autoFillBackground();
}

#include "moc_barre_etat.cpp"
