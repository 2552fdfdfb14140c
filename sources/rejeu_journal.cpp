#include "rejeu_journal.h"

#include "trame_journal.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int64_t jour_ms = 86'400'000;
constexpr int64_t une_seconde_ms = 1000;

// A sentence of the same address already in the epoch.
bool deja_vue(const Epoque& e, std::string_view trame) {
    const std::string_view adresse = adresse_trame(trame);
    for (const std::string& l : e.lignes)
        if (l[0] == trame[0] && adresse_trame(l) == adresse)
            return true;
    return false;
}

} // namespace

int64_t ecart_epoques_ms(std::optional<int64_t> avant, std::optional<int64_t> apres, const Reglage_rejeu& r) {
    if (!avant || !apres)
        return r.pas_sans_heure_ms;
    int64_t ecart = *apres - *avant;
    // Backwards by more than half a day is the next day.
    if (ecart < 0 && -ecart > jour_ms / 2)
        ecart += jour_ms;
    if (ecart <= 0 || ecart > r.ecart_max_ms)
        return une_seconde_ms;
    return ecart;
}

bool a_partir_de(int64_t heure_ms, int64_t depuis_ms) {
    const int64_t d = ((heure_ms - depuis_ms) % jour_ms + jour_ms) % jour_ms;
    return d < jour_ms / 2;
}

Epoques_journal::Epoques_journal(std::unique_ptr<Lignes_journal> lignes) : lignes_(std::move(lignes)) {}

std::optional<Epoque> Epoques_journal::suivante() {
    Epoque e;
    e.numero = numero_;
    bool commencee = false;
    for (;;) {
        std::optional<Ligne_lue> l = en_attente_ ? std::move(en_attente_) : lignes_->suivante();
        en_attente_.reset();
        if (!l)
            break;
        const std::optional<std::string_view> envoyee = sans_marque_defaut(l->texte);
        if (l->trop_longue || !envoyee || !est_trame(*envoyee)) {
            ++ignorees_;
            continue;
        }
        l->texte.resize(envoyee->size());
        const std::optional<int64_t> heure = heure_trame(l->texte);
        const bool autre_heure = heure && e.heure_ms && *heure != *e.heure_ms;
        const bool reprise = !e.heure_ms && !heure && deja_vue(e, l->texte) && !suite_de_message(l->texte);
        if (commencee && (autre_heure || reprise || e.lignes.size() >= lignes_max)) {
            en_attente_ = std::move(l);
            break;
        }
        if (!commencee) {
            e.debut = l->debut;
            commencee = true;
        }
        if (heure && !e.heure_ms)
            e.heure_ms = heure;
        ++trames_;
        e.lignes.push_back(std::move(l->texte));
    }
    if (!commencee)
        return std::nullopt;
    ++numero_;
    return e;
}

bool Epoques_journal::aller_a(int64_t octet, int64_t numero) {
    if (!lignes_->aller_a(octet))
        return false;
    en_attente_.reset();
    numero_ = numero;
    return true;
}

Index_epoques::Index_epoques(Epoques_journal& epoques) {
    while (const std::optional<Epoque> e = epoques.suivante()) {
        if (e->numero % pas_ == 0) {
            if (points_.size() == points_max) {
                // Every other point goes: the spacing doubles, the memory stays the same.
                std::vector<Point> gardes;
                for (size_t i = 0; i < points_.size(); i += 2)
                    gardes.push_back(points_[i]);
                points_ = std::move(gardes);
                pas_ *= 2;
            }
            if (e->numero % pas_ == 0)
                points_.push_back({e->numero, e->debut, e->heure_ms});
        }
        total_ = e->numero + 1;
    }
}

const Index_epoques::Point* Index_epoques::avant(int64_t numero) const {
    const auto apres = std::upper_bound(points_.begin(), points_.end(), numero,
                                        [](int64_t n, const Point& p) { return n < p.numero; });
    return apres == points_.begin() ? nullptr : &*(apres - 1);
}

Rejeu_journal::Rejeu_journal(std::unique_ptr<Lignes_journal> lignes, Reglage_rejeu reglage,
                             std::unique_ptr<Lignes_journal> relecture)
    : reglage_(std::move(reglage)), epoques_(std::move(lignes)), relecture_(std::move(relecture)) {
    reglage_.acceleration_milliemes = std::max(1, reglage_.acceleration_milliemes);
    depart_atteint_ = !reglage_.depuis_ms;
}

void Rejeu_journal::indexer() {
    if (index_ || !relecture_)
        return;
    Epoques_journal tout(std::move(relecture_));
    index_ = std::make_unique<Index_epoques>(tout);
}

int64_t Rejeu_journal::total() {
    indexer();
    return index_ ? index_->total() : -1;
}

std::optional<Rejeu_journal::Pas> Rejeu_journal::suivant() {
    for (;;) {
        std::optional<Epoque> e = epoques_.suivante();
        if (!e) {
            // Again from the start, after one epoch's pause, unless the log gave nothing.
            if (!reglage_.boucle || epoques_.trames() == 0 || (!relecture_ && !index_) ||
                !epoques_.aller_a(0, 0))
                return std::nullopt;
            ++tours_;
            heure_precedente_.reset();
            depart_atteint_ = !reglage_.depuis_ms;
            e = epoques_.suivante();
            if (!e)
                return std::nullopt;
        }
        if (!depart_atteint_) {
            if (!e->heure_ms || !a_partir_de(*e->heure_ms, *reglage_.depuis_ms))
                continue;
            depart_atteint_ = true;
        }
        Pas p;
        if (!premiere_) {
            const int64_t ecart = ecart_epoques_ms(heure_precedente_, e->heure_ms, reglage_);
            p.attente_us = ecart * 1'000'000 / reglage_.acceleration_milliemes;
        }
        premiere_ = false;
        heure_precedente_ = e->heure_ms;
        p.epoque = std::move(*e);
        return p;
    }
}

bool Rejeu_journal::aller_a(int64_t numero) {
    indexer();
    if (!index_)
        return false;
    const Index_epoques::Point* p = index_->avant(std::max<int64_t>(0, numero));
    if (!p || !epoques_.aller_a(p->debut, p->numero))
        return false;
    for (int64_t n = p->numero; n < numero; ++n)
        if (!epoques_.suivante())
            break;
    // The burst after a seek goes at once; the log's time starts again from there.
    premiere_ = true;
    depart_atteint_ = true;
    heure_precedente_.reset();
    return true;
}
