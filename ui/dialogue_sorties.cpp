#include "dialogue_sorties.h"

#include "emetteur_udp.h"
#include "groupe_sorties.h"
#include "libelle_replie.h"
#include "puits_pty.h"
#include "serveur_tcp.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* legende(QWidget* parent, const char* nom) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(nom));
    return l;
}

// An error or a refusal: whole, over as many lines as it takes.
QLabel* texte_long(QWidget* parent, const char* nom) {
    auto* l = new Libelle_replie(parent);
    l->setObjectName(QLatin1String(nom));
    return l;
}

QLineEdit* champ(QWidget* parent, const char* nom) {
    auto* c = new QLineEdit(parent);
    c->setObjectName(QLatin1String(nom));
    return c;
}

QPushButton* bouton(QWidget* parent, const char* nom) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(nom));
    b->setAutoDefault(false);
    return b;
}

// What a field names in brackets: the address of "[::1]" is "::1".
QString sans_crochets(QString texte) {
    texte = texte.trimmed();
    if (texte.startsWith('[') && texte.endsWith(']')) {
        texte = texte.mid(1, texte.size() - 2);
    }
    return texte;
}

} // namespace

Dialogue_sorties::Dialogue_sorties(QWidget* parent)
    : QDialog(parent), pty_(new QCheckBox(this)), tcp_(new QCheckBox(this)), udp_(new QCheckBox(this)),
      chemin_pty_(champ(this, "Sorties_pty_chemin")), adresse_tcp_(champ(this, "Sorties_tcp_adresse")),
      port_tcp_(champ(this, "Sorties_tcp_port")), hote_udp_(champ(this, "Sorties_udp_hote")),
      port_udp_(champ(this, "Sorties_udp_port")), message_(texte_long(this, "Sorties_message")) {
    setObjectName("Sorties");
    pty_->setObjectName("Sorties_pty");
    tcp_->setObjectName("Sorties_tcp");
    udp_->setObjectName("Sorties_udp");
    port_tcp_->setMaxLength(5);
    port_udp_->setMaxLength(5);

    auto* grille = new QGridLayout;
    int rang = 0;
    const auto etats = [&](Ligne& l, const char* nom_etat, const char* nom_erreur) {
        l.etat = legende(this, nom_etat);
        l.erreur = texte_long(this, nom_erreur);
        l.erreur->setStyleSheet(QStringLiteral("color: #c00000"));
        grille->addWidget(l.etat, rang++, 1, 1, 4);
        grille->addWidget(l.erreur, rang++, 1, 1, 4);
    };

    grille->addWidget(pty_, rang++, 0, 1, 5);
    grille->addWidget(legende(this, "Sorties_pty_chemin_legende"), rang, 1);
    grille->addWidget(chemin_pty_, rang++, 2, 1, 3);
    etats(ligne_pty_, "Sorties_pty_etat", "Sorties_pty_erreur");

    grille->addWidget(tcp_, rang++, 0, 1, 5);
    grille->addWidget(legende(this, "Sorties_tcp_adresse_legende"), rang, 1);
    grille->addWidget(adresse_tcp_, rang, 2);
    grille->addWidget(legende(this, "Sorties_tcp_port_legende"), rang, 3);
    grille->addWidget(port_tcp_, rang++, 4);
    grille->addWidget(legende(this, "Sorties_tcp_note"), rang++, 1, 1, 4);
    etats(ligne_tcp_, "Sorties_tcp_etat", "Sorties_tcp_erreur");

    grille->addWidget(udp_, rang++, 0, 1, 5);
    grille->addWidget(legende(this, "Sorties_udp_hote_legende"), rang, 1);
    grille->addWidget(hote_udp_, rang, 2);
    grille->addWidget(legende(this, "Sorties_udp_port_legende"), rang, 3);
    grille->addWidget(port_udp_, rang++, 4);
    grille->addWidget(legende(this, "Sorties_udp_note"), rang++, 1, 1, 4);
    etats(ligne_udp_, "Sorties_udp_etat", "Sorties_udp_erreur");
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
    pty_->setChecked(r.pty);
    chemin_pty_->setText(r.chemin_pty);
    tcp_->setChecked(r.tcp);
    adresse_tcp_->setText(r.adresse_tcp);
    port_tcp_->setText(QString::number(r.port_tcp));
    udp_->setChecked(r.udp);
    hote_udp_->setText(r.hote_udp);
    port_udp_->setText(QString::number(r.port_udp));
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
    const auto t = [this](const char* francais, const char* anglais) {
        return en_langue(langue_, francais, anglais);
    };
    Reglages_sorties r;
    r.pty = pty_->isChecked();
    r.chemin_pty = chemin_pty_->text().trimmed();
    if (r.chemin_pty.isEmpty() || r.chemin_pty.contains(QChar(0))) {
        refuser(chemin_pty_, t("Lien du port série virtuel vide : indiquez le chemin à créer (gps-virtuel).",
                               "Virtual serial port link empty: give the path to create (gps-virtuel)."));
        return {};
    }
    r.tcp = tcp_->isChecked();
    const auto ecoute = lire_ecoute_tcp(ecrire_adresse_port(sans_crochets(adresse_tcp_->text()), 1));
    if (!ecoute) {
        refuser(adresse_tcp_, t("Adresse d'écoute TCP refusée : « %1 », attendu une adresse IP "
                                "(127.0.0.1, ou 0.0.0.0 pour tout le réseau).",
                                "TCP listening address refused: \"%1\", expected an IP address "
                                "(127.0.0.1, or 0.0.0.0 for the whole network).")
                                  .arg(adresse_tcp_->text()));
        return {};
    }
    r.adresse_tcp = ecoute->adresse;
    const auto port_tcp = lire_ecoute_tcp(port_tcp_->text().trimmed());
    if (!port_tcp) {
        refuser(port_tcp_, t("Port TCP refusé : « %1 », attendu un nombre de 1 à 65535.",
                             "TCP port refused: \"%1\", expected a number from 1 to 65535.")
                               .arg(port_tcp_->text()));
        return {};
    }
    r.port_tcp = port_tcp->port;
    r.udp = udp_->isChecked();
    const auto destination = lire_destination_udp(ecrire_adresse_port(sans_crochets(hote_udp_->text()), 1));
    if (!destination) {
        refuser(hote_udp_, t("Destination UDP refusée : « %1 », attendu une adresse IP ou un nom d'hôte.",
                             "UDP destination refused: \"%1\", expected an IP address or a host name.")
                               .arg(hote_udp_->text()));
        return {};
    }
    r.hote_udp = destination->adresse;
    const auto port_udp = lire_ecoute_tcp(port_udp_->text().trimmed());
    if (!port_udp) {
        refuser(port_udp_, t("Port UDP refusé : « %1 », attendu un nombre de 1 à 65535.",
                             "UDP port refused: \"%1\", expected a number from 1 to 65535.")
                               .arg(port_udp_->text()));
        return {};
    }
    r.port_udp = port_udp->port;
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
    const auto poser = [&](Ligne& l, const Puits* p) {
        l.etat->setText(t("État : %1", "State: %1").arg(p ? p->etat() : t("éteinte", "off")));
        const QString erreur = p ? p->derniere_erreur() : QString();
        l.erreur->setText(erreur.isEmpty() ? QString()
                                           : t("Dernière erreur : %1", "Last error: %1").arg(erreur));
    };
    poser(ligne_pty_, groupe_ ? groupe_->pty() : nullptr);
    poser(ligne_tcp_, groupe_ ? groupe_->tcp() : nullptr);
    poser(ligne_udp_, groupe_ ? groupe_->udp() : nullptr);
}
