#include "dialogue_sorties.h"

#include "genres_sorties.h"
#include "groupe_sorties.h"
#include "libelle_replie.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// An error or a refusal: whole, over as many lines as it takes.
QLabel* texte_long(QWidget* parent, const char* nom) {
    auto* l = new Libelle_replie(parent);
    l->setObjectName(QLatin1String(nom));
    return l;
}

QPushButton* bouton(QWidget* parent, const char* nom) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(nom));
    b->setAutoDefault(false);
    return b;
}

} // namespace

Dialogue_sorties::Dialogue_sorties(QWidget* parent)
    : QDialog(parent), message_(texte_long(this, "Sorties_message")) {
    setObjectName("Sorties");

    // The check boxes first: the focus goes through them before the fields.
    for (const Genre_sortie& genre : genres_sorties()) {
        Ligne l;
        l.genre = &genre;
        l.coche = new QCheckBox(this);
        l.coche->setObjectName(QStringLiteral("Sorties_") + QLatin1String(genre.nom));
        lignes_.push_back(l);
    }
    auto* grille = new QGridLayout;
    int rang = 0;
    for (Ligne& l : lignes_) {
        const Genre_sortie& genre = *l.genre;
        const QString nom = l.coche->objectName();
        const auto nommer = [&nom](QWidget* w, const char* suite) {
            w->setObjectName(nom + QLatin1String(suite));
        };
        grille->addWidget(l.coche, rang++, 0, 1, 5);
        // Each field after its label; the last one takes the rest of the row.
        int colonne = 1;
        for (const Champ_sortie& c : genre.champs) {
            const QString nom_champ = nom + QLatin1Char('_') + QLatin1String(c.nom);
            auto* legende = new QLabel(this);
            legende->setObjectName(nom_champ + QLatin1String("_legende"));
            auto* champ = new QLineEdit(this);
            champ->setObjectName(nom_champ);
            if (c.longueur_max > 0) {
                champ->setMaxLength(c.longueur_max);
            }
            const bool dernier = &c == &genre.champs.back();
            grille->addWidget(legende, rang, colonne);
            grille->addWidget(champ, rang, colonne + 1, 1, dernier ? 4 - colonne : 1);
            colonne += 2;
            l.legendes.push_back(legende);
            l.champs.push_back(champ);
        }
        ++rang;
        if (*genre.note.francais) {
            l.note = new QLabel(this);
            nommer(l.note, "_note");
            grille->addWidget(l.note, rang++, 1, 1, 4);
        }
        l.etat = new QLabel(this);
        nommer(l.etat, "_etat");
        l.erreur = new Libelle_replie(this);
        nommer(l.erreur, "_erreur");
        l.erreur->setStyleSheet(QStringLiteral("color: #c00000"));
        grille->addWidget(l.etat, rang++, 1, 1, 4);
        grille->addWidget(l.erreur, rang++, 1, 1, 4);
    }
    grille->setColumnMinimumWidth(0, 16);
    grille->setColumnStretch(2, 1);

    message_->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));

    auto* boutons = new QHBoxLayout;
    QPushButton* ok = bouton(this, "Sorties_ok");
    QPushButton* appliquer = bouton(this, "Sorties_appliquer");
    QPushButton* fermer = bouton(this, "Sorties_fermer");
    boutons->addStretch(1);
    boutons->addWidget(ok);
    boutons->addWidget(appliquer);
    boutons->addWidget(fermer);

    auto* tout = new QVBoxLayout(this);
    tout->addLayout(grille);
    tout->addWidget(message_);
    tout->addLayout(boutons);

    connect(ok, &QPushButton::clicked, this, [this] {
        if (this->appliquer()) {
            accept();
        }
    });
    connect(appliquer, &QPushButton::clicked, this, [this] { this->appliquer(); });
    connect(fermer, &QPushButton::clicked, this, &QDialog::reject);

    rafraichir_.setSingleShot(true);
    rafraichir_.setInterval(100);
    connect(&rafraichir_, &QTimer::timeout, this, &Dialogue_sorties::afficher_etats);

    definir_reglages({});
    changer_langue(Langue::francais);
}

void Dialogue_sorties::definir_reglages(const Reglages_sorties& r) {
    for (const Ligne& l : lignes_) {
        l.coche->setChecked(l.genre->voulu(r));
        for (size_t i = 0; i < l.champs.size(); ++i) {
            l.champs[i]->setText(l.genre->champs[i].ecrire(r));
        }
    }
    message_->clear();
}

void Dialogue_sorties::suivre(Groupe_sorties* groupe) {
    if (groupe_) {
        groupe_->disconnect(this);
    }
    groupe_ = groupe;
    if (groupe_) {
        connect(groupe_, &Puits::etat_change, this, [this] {
            if (!rafraichir_.isActive()) {
                rafraichir_.start();
            }
        });
    }
    afficher_etats();
}

void Dialogue_sorties::changer_langue(Langue langue) {
    langue_ = langue;
    const auto t = [langue](const Texte_fr_en& texte) {
        return en_langue(langue, texte.francais, texte.anglais);
    };
    for (const Ligne& l : lignes_) {
        l.coche->setText(t(l.genre->legende));
        for (size_t i = 0; i < l.legendes.size(); ++i) {
            l.legendes[i]->setText(t(l.genre->champs[i].legende));
        }
        if (l.note) {
            l.note->setText(t(l.genre->note));
        }
    }
    appliquer_langue_sorties(*this, langue);
    message_->clear(); // a refusal stays in the language it was written in otherwise
    afficher_etats();
}

QString Dialogue_sorties::message() const {
    return message_->text();
}

void Dialogue_sorties::refuser(QLineEdit* champ, const QString& texte) {
    message_->setText(texte);
    champ->setFocus();
    champ->selectAll();
}

std::optional<Reglages_sorties> Dialogue_sorties::lire() {
    Reglages_sorties r;
    for (const Ligne& l : lignes_) {
        l.genre->vouloir(r, l.coche->isChecked());
        for (size_t i = 0; i < l.champs.size(); ++i) {
            const Champ_sortie& c = l.genre->champs[i];
            QLineEdit* champ = l.champs[i];
            if (!c.lire(champ->text(), r)) {
                QString refus = en_langue(langue_, c.refus.francais, c.refus.anglais);
                if (refus.contains(QLatin1String("%1"))) {
                    refus = refus.arg(champ->text());
                }
                refuser(champ, refus);
                return {};
            }
        }
    }
    message_->clear();
    return r;
}

bool Dialogue_sorties::appliquer() {
    const auto r = lire();
    if (!r) {
        return false;
    }
    emit reglages_choisis(*r);
    afficher_etats();
    return true;
}

void Dialogue_sorties::afficher_etats() {
    const auto t = [this](const char* francais, const char* anglais) {
        return en_langue(langue_, francais, anglais);
    };
    for (const Ligne& l : lignes_) {
        const Puits* p = groupe_ ? groupe_->du_genre(l.genre->nom) : nullptr;
        l.etat->setText(t("État : %1", "State: %1").arg(p ? p->etat() : t("éteinte", "off")));
        const QString erreur = p ? p->derniere_erreur() : QString();
        l.erreur->setText(erreur.isEmpty() ? QString()
                                           : t("Dernière erreur : %1", "Last error: %1").arg(erreur));
    }
}
