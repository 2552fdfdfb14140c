#include "almanach_yuma.h"

#include <array>
#include <bitset>
#include <charconv>
#include <cmath>
#include <string>

namespace {

enum Champ {
    id,
    sante,
    excentricite,
    toa,
    inclinaison,
    derive,
    racine_a,
    noeud,
    perigee,
    anomalie,
    af0,
    af1,
    semaine,
    nb_champs
};

// The names as the lines begin, lower case; "rate of right ascen" before "right ascen at week".
constexpr std::array<std::string_view, nb_champs> noms = {"id",
                                                          "health",
                                                          "eccentricity",
                                                          "time of applicability",
                                                          "orbital inclination",
                                                          "rate of right ascen",
                                                          "sqrt(a)",
                                                          "right ascen at week",
                                                          "argument of perigee",
                                                          "mean anom",
                                                          "af0",
                                                          "af1",
                                                          "week"};

std::string_view sans_blancs(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::optional<double> nombre(std::string_view s) {
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    double v = 0;
    const auto [fin, e] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (e != std::errc() || fin != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

int trouver_champ(std::string_view nom) {
    std::string bas(nom);
    for (char& c : bas)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (int k = 0; k < nb_champs; ++k) {
        if (bas.starts_with(noms[static_cast<size_t>(k)]))
            return k;
    }
    return -1;
}

bool dans_plage(int champ, double v) {
    switch (champ) {
    case id:
        return v >= 1 && v <= 32 && v == std::floor(v);
    case sante:
    case semaine:
        return v >= 0 && v < 1e6 && v == std::floor(v);
    case excentricite:
        return v >= 0 && v < 0.5;
    case toa:
        return v >= 0 && v <= secondes_semaine;
    case racine_a:
        return v > 1000 && v < 10000;
    default:
        return std::fabs(v) < 1e3;
    }
}

struct Fiche {
    int32_t ligne = 0;
    std::array<double, nb_champs> valeurs{};
    std::bitset<nb_champs> lus;
};

Orbite orbite(const Fiche& f) {
    const auto& v = f.valeurs;
    Orbite o;
    o.prn = static_cast<int32_t>(v[id]);
    o.sante = static_cast<int32_t>(v[sante]);
    o.excentricite = v[excentricite];
    o.t_reference = v[semaine] * secondes_semaine + v[toa];
    o.inclinaison = v[inclinaison];
    o.derive_noeud = v[derive];
    o.racine_a = v[racine_a];
    o.noeud = v[noeud];
    o.perigee = v[perigee];
    o.anomalie_moyenne = v[anomalie];
    return o;
}

} // namespace

Almanach_yuma lire_almanach_yuma(std::string_view texte) {
    Almanach_yuma a;
    std::optional<Fiche> fiche;
    std::bitset<33> prns;
    auto refuser = [&a](int32_t ligne, Refus_yuma r) {
        a.orbites.clear();
        a.erreur = Erreur_yuma{ligne, r};
        return a;
    };
    // A finished record; an error, at its header's line, when it is cut or names a satellite
    // already read.
    auto fermer = [&]() -> std::optional<Erreur_yuma> {
        if (!fiche)
            return std::nullopt;
        if (!fiche->lus.all())
            return Erreur_yuma{fiche->ligne, Refus_yuma::fiche_incomplete};
        const Orbite o = orbite(*fiche);
        if (prns.test(static_cast<size_t>(o.prn)))
            return Erreur_yuma{fiche->ligne, Refus_yuma::prn_double};
        prns.set(static_cast<size_t>(o.prn));
        a.orbites.push_back(o);
        fiche.reset();
        return std::nullopt;
    };
    int32_t numero = 0;
    size_t debut = 0;
    while (debut <= texte.size()) {
        size_t fin = texte.find('\n', debut);
        if (fin == std::string_view::npos)
            fin = texte.size();
        const std::string_view ligne = sans_blancs(texte.substr(debut, fin - debut));
        debut = fin + 1;
        ++numero;
        if (ligne.empty())
            continue;
        if (ligne.starts_with("***")) {
            if (const auto e = fermer())
                return refuser(e->ligne, e->refus);
            fiche = Fiche{numero, {}, {}};
            continue;
        }
        const size_t deux_points = ligne.find(':');
        const int champ =
            deux_points == std::string_view::npos ? -1 : trouver_champ(ligne.substr(0, deux_points));
        if (champ < 0)
            return refuser(numero, Refus_yuma::ligne_inconnue);
        if (!fiche)
            return refuser(numero, Refus_yuma::hors_fiche);
        const std::optional<double> v = nombre(sans_blancs(ligne.substr(deux_points + 1)));
        if (!v || !dans_plage(champ, *v))
            return refuser(numero, Refus_yuma::valeur);
        if (fiche->lus.test(static_cast<size_t>(champ)))
            return refuser(numero, Refus_yuma::double_champ);
        fiche->lus.set(static_cast<size_t>(champ));
        fiche->valeurs[static_cast<size_t>(champ)] = *v;
    }
    if (const auto e = fermer())
        return refuser(e->ligne, e->refus);
    if (a.orbites.empty())
        return refuser(numero, Refus_yuma::vide);
    return a;
}
