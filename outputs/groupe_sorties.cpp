#include "groupe_sorties.h"

#include "emetteur_udp.h"
#include "puits_pty.h"
#include "serveur_tcp.h"

#include <QHostAddress>

Groupe_sorties::Groupe_sorties(QObject* parent) : Puits(parent) {}

Groupe_sorties::~Groupe_sorties() {
    blockSignals(true);
}

namespace {

// Made anew only when needed; `meme` tells whether the existing one still fits.
template <class T, class Fabrique>
void ajuster(std::unique_ptr<T>& p, bool voulu, bool meme, Fabrique&& fabriquer) {
    if (!voulu || !meme) {
        p.reset();
    }
    if (voulu && !p) {
        p = fabriquer();
    }
}

} // namespace

QStringList Groupe_sorties::appliquer(const Reglages_sorties& r) {
    const Reglages_sorties avant = reglages_;
    reglages_ = r;
    ajuster(pty_, r.pty, r.chemin_pty == avant.chemin_pty,
            [&] { return std::make_unique<Puits_pty>(r.chemin_pty); });
    ajuster(tcp_, r.tcp, r.adresse_tcp == avant.adresse_tcp && r.port_tcp == avant.port_tcp,
            [&] { return std::make_unique<Serveur_tcp>(QHostAddress(r.adresse_tcp), r.port_tcp); });
    ajuster(udp_, r.udp, r.hote_udp == avant.hote_udp && r.port_udp == avant.port_udp,
            [&] { return std::make_unique<Emetteur_udp>(r.hote_udp, r.port_udp); });
    for (Puits* p : presents()) {
        suivre(*p);
    }
    QStringList echecs;
    for (Puits* p : presents()) {
        if (!p->ouvrir()) {
            echecs << p->derniere_erreur();
        }
    }
    emit etat_change();
    return echecs;
}

void Groupe_sorties::suivre(Puits& p) {
    // Connected once per output, however many times the settings are applied.
    connect(&p, &Puits::recu, this, &Puits::recu, Qt::UniqueConnection);
    connect(&p, &Puits::etat_change, this, &Puits::etat_change, Qt::UniqueConnection);
}

std::vector<Puits*> Groupe_sorties::presents() const {
    std::vector<Puits*> v;
    for (Puits* p : {static_cast<Puits*>(pty_.get()), static_cast<Puits*>(tcp_.get()),
                     static_cast<Puits*>(udp_.get())}) {
        if (p) {
            v.push_back(p);
        }
    }
    return v;
}

QString Groupe_sorties::nom() const {
    QStringList noms;
    for (const Puits* p : presents()) {
        noms << p->nom();
    }
    return noms.join(QStringLiteral(", "));
}

bool Groupe_sorties::ouvrir() {
    bool tous = true;
    for (Puits* p : presents()) {
        tous = p->ouvrir() && tous;
    }
    return tous;
}

void Groupe_sorties::fermer() {
    for (Puits* p : presents()) {
        p->fermer();
    }
}

bool Groupe_sorties::ouvert() const {
    for (const Puits* p : presents()) {
        if (p->ouvert()) {
            return true;
        }
    }
    return false;
}

bool Groupe_sorties::envoyer(const QByteArray& trame) {
    bool tous = true;
    for (Puits* p : presents()) {
        if (p->ouvert()) {
            tous = p->envoyer(trame) && tous;
        }
    }
    return tous;
}

QString Groupe_sorties::etat() const {
    QStringList etats;
    for (const Puits* p : presents()) {
        etats << p->nom() + QStringLiteral(" : ") + p->etat();
    }
    return etats.join(QStringLiteral(" ; "));
}

QString Groupe_sorties::derniere_erreur() const {
    QStringList erreurs;
    for (const Puits* p : presents()) {
        if (!p->derniere_erreur().isEmpty()) {
            erreurs << p->derniere_erreur();
        }
    }
    return erreurs.join(QStringLiteral(" ; "));
}
