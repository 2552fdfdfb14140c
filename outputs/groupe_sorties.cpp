#include "groupe_sorties.h"

#include "emetteur_udp.h"
#include "puits_pty.h"
#include "serveur_tcp.h"

#include <algorithm>

Groupe_sorties::Groupe_sorties(QObject* parent) : Puits(parent), puits_(genres_sorties().size()) {}

Groupe_sorties::~Groupe_sorties() {
    blockSignals(true);
}

QStringList Groupe_sorties::appliquer(const Reglages_sorties& r) {
    const Reglages_sorties avant = reglages_;
    reglages_ = r;
    const auto& genres = genres_sorties();
    for (size_t i = 0; i < genres.size(); ++i) {
        // Made anew only when needed: one whose settings did not move is kept.
        const Genre_sortie& g = genres[i];
        const bool voulu = g.voulu(r);
        if (!voulu || !g.meme(r, avant)) {
            puits_[i].reset();
        }
        if (voulu && !puits_[i]) {
            puits_[i] = g.fabriquer(r);
        }
    }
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

Puits* Groupe_sorties::du_genre(const char* genre) const {
    const auto& genres = genres_sorties();
    for (size_t i = 0; i < genres.size(); ++i) {
        if (qstrcmp(genres[i].nom, genre) == 0) {
            return puits_[i].get();
        }
    }
    return nullptr;
}

Puits_pty* Groupe_sorties::pty() const {
    return qobject_cast<Puits_pty*>(du_genre("pty"));
}

Serveur_tcp* Groupe_sorties::tcp() const {
    return qobject_cast<Serveur_tcp*>(du_genre("tcp"));
}

Emetteur_udp* Groupe_sorties::udp() const {
    return qobject_cast<Emetteur_udp*>(du_genre("udp"));
}

std::vector<Puits*> Groupe_sorties::presents() const {
    std::vector<Puits*> v;
    for (const auto& p : puits_) {
        if (p) {
            v.push_back(p.get());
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

// The paths of every sentence go through the outputs in place, without a list of them.
bool Groupe_sorties::ouvert() const {
    return std::any_of(puits_.begin(), puits_.end(), [](const auto& p) { return p && p->ouvert(); });
}

void Groupe_sorties::debut_rafale() {
    for (const auto& p : puits_) {
        if (p) {
            p->debut_rafale();
        }
    }
}

void Groupe_sorties::fin_rafale() {
    for (const auto& p : puits_) {
        if (p) {
            p->fin_rafale();
        }
    }
}

void Groupe_sorties::devancer(const QByteArray& rafale) {
    for (const auto& p : puits_) {
        if (p && p->ouvert()) {
            p->devancer(rafale);
        }
    }
}

bool Groupe_sorties::envoyer(const QByteArray& trame) {
    bool tous = true;
    for (const auto& p : puits_) {
        if (p && p->ouvert()) {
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
