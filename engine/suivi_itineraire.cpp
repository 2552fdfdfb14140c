#include "suivi_itineraire.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Legs the cursor steps over before a binary search takes over (a jump: the offset, a loop).
constexpr int pas_du_curseur = 4;

int32_t produit_32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<int64_t>(a) * b);
}

double secondes_du_pas(const Duree_pas& duree) {
    return duree.au_milliseconde ? static_cast<double>(duree.Delta_t_ms) / 1000 : duree.Delta_t;
}

// [0, 360) in tenths of a degree, as the heading field holds it.
int64_t dixiemes(double azimut) {
    int64_t d = std::llround(std::fmod(azimut, 360.0) * 10);
    d %= 3600;
    return d < 0 ? d + 3600 : d;
}

} // namespace

Suivi_itineraire::Suivi_itineraire(std::shared_ptr<const Itineraire> itineraire, const Reglage_suivi& reglage)
    : itineraire_(std::move(itineraire)), reglage_(reglage) {}

std::size_t Suivi_itineraire::nombre_jambes() const {
    const std::size_t n = itineraire_->nombre();
    if (n < 2)
        return 0;
    const bool fermeture = reglage_.fin == Fin_itineraire::boucle && itineraire_->longueur_fermeture_m() > 0;
    return n - 1 + (fermeture ? 1 : 0);
}

const Itineraire::Sommet& Suivi_itineraire::debut(std::size_t jambe) const {
    return itineraire_->sommet(jambe);
}

const Itineraire::Sommet& Suivi_itineraire::bout(std::size_t jambe) const {
    return itineraire_->sommet(jambe + 1 < itineraire_->nombre() ? jambe + 1 : 0);
}

double Suivi_itineraire::longueur(std::size_t jambe) const {
    if (jambe + 1 < itineraire_->nombre())
        return bout(jambe).cumul - debut(jambe).cumul;
    return itineraire_->longueur_fermeture_m();
}

double Suivi_itineraire::duree(std::size_t jambe) const {
    if (jambe + 1 < itineraire_->nombre())
        return bout(jambe).temps - debut(jambe).temps;
    // The closing leg has no time of its own: the track's mean speed.
    const double total = itineraire_->sommets().back().temps;
    const double longueur_m = itineraire_->longueur_m();
    return longueur_m > 0 ? longueur(jambe) * total / longueur_m : 0;
}

double Suivi_itineraire::parcours_m() const {
    return nombre_jambes() == itineraire_->nombre()
               ? itineraire_->longueur_m() + itineraire_->longueur_fermeture_m()
               : itineraire_->longueur_m();
}

double Suivi_itineraire::fait_m() const {
    if (nombre_jambes() == 0)
        return 0;
    return debut(jambe_).cumul + s_;
}

void Suivi_itineraire::chercher_jambe(double valeur, double Itineraire::Sommet::*cle) {
    const std::vector<Itineraire::Sommet>& sommets = itineraire_->sommets();
    const std::size_t derniere = sommets.size() - 2; // the closing leg is the caller's
    std::size_t k = std::min(jambe_, derniere);
    const auto dedans = [&](std::size_t j) {
        return (j == 0 || sommets[j].*cle <= valeur) && (j == derniere || valeur < sommets[j + 1].*cle);
    };
    for (int essai = 0; essai < pas_du_curseur && !dedans(k); ++essai)
        k = valeur < sommets[k].*cle ? k - 1 : k + 1;
    if (!dedans(k)) {
        const auto apres =
            std::upper_bound(sommets.begin(), sommets.end(), valeur,
                             [cle](double v, const Itineraire::Sommet& s) { return v < s.*cle; });
        const auto rang = static_cast<std::size_t>(apres - sommets.begin());
        k = std::min(rang == 0 ? 0 : rang - 1, derniere);
    }
    jambe_ = k;
}

void Suivi_itineraire::placer_abscisse(double metres) {
    const double longueur_m = itineraire_->longueur_m();
    const double parcours = parcours_m();
    if (nombre_jambes() == 0 || parcours <= 0)
        return;
    metres = std::max(metres, 0.0);
    switch (reglage_.fin) {
    case Fin_itineraire::arret:
        if (metres >= longueur_m) {
            jambe_ = itineraire_->nombre() - 2;
            s_ = longueur(jambe_);
            fini_ = true;
            return;
        }
        break;
    case Fin_itineraire::boucle:
        metres = std::fmod(metres, parcours);
        if (metres >= longueur_m) {
            jambe_ = itineraire_->nombre() - 1;
            s_ = metres - longueur_m;
            return;
        }
        break;
    case Fin_itineraire::retour:
        metres = std::fmod(metres, 2 * longueur_m);
        if (metres > longueur_m) {
            metres = 2 * longueur_m - metres;
            sens_ = -1;
        }
        break;
    }
    chercher_jambe(metres, &Itineraire::Sommet::cumul);
    s_ = std::clamp(metres - debut(jambe_).cumul, 0.0, longueur(jambe_));
}

double Suivi_itineraire::avancer(double metres) {
    const std::size_t jambes = nombre_jambes();
    if (fini_ || jambes == 0 || !(metres > 0))
        return 0;
    const double couvert = metres;
    // Whole passes change nothing: only what is left of them is walked.
    const double tour = reglage_.fin == Fin_itineraire::retour ? 2 * parcours_m() : parcours_m();
    if (reglage_.fin != Fin_itineraire::arret && tour > 0 && metres > tour)
        metres = std::fmod(metres, tour);
    double parcouru = 0;
    while (metres > 0) {
        const double place = sens_ > 0 ? longueur(jambe_) - s_ : s_;
        if (metres <= place) {
            s_ += sens_ * metres;
            parcouru += metres;
            break;
        }
        metres -= place;
        parcouru += place;
        if (sens_ > 0) {
            s_ = longueur(jambe_);
            if (jambe_ + 1 < jambes) {
                ++jambe_;
                s_ = 0;
            } else if (reglage_.fin == Fin_itineraire::boucle) {
                jambe_ = 0;
                s_ = 0;
            } else if (reglage_.fin == Fin_itineraire::retour) {
                sens_ = -1;
            } else {
                fini_ = true;
                return parcouru;
            }
        } else {
            s_ = 0;
            if (jambe_ > 0) {
                --jambe_;
                s_ = longueur(jambe_);
            } else {
                sens_ = 1;
            }
        }
    }
    return reglage_.fin == Fin_itineraire::arret ? parcouru : couvert;
}

void Suivi_itineraire::placer_temps(double secondes) {
    if (nombre_jambes() == 0)
        return;
    const std::size_t n = itineraire_->nombre();
    const double total = itineraire_->sommets().back().temps;
    if (!(total > 0)) {
        // No recorded times to follow (the readers refuse such a track): stay at the start.
        jambe_ = 0;
        s_ = 0;
        return;
    }
    switch (reglage_.fin) {
    case Fin_itineraire::arret:
        if (secondes >= total) {
            jambe_ = n - 2;
            s_ = longueur(jambe_);
            fini_ = true;
            return;
        }
        break;
    case Fin_itineraire::boucle: {
        const double fermeture = nombre_jambes() == n ? duree(n - 1) : 0;
        secondes = std::fmod(secondes, total + fermeture);
        if (secondes >= total && fermeture > 0) {
            jambe_ = n - 1;
            s_ = (secondes - total) / fermeture * longueur(jambe_);
            return;
        }
        break;
    }
    case Fin_itineraire::retour:
        secondes = std::fmod(secondes, 2 * total);
        sens_ = 1;
        if (secondes > total) {
            secondes = 2 * total - secondes;
            sens_ = -1;
        }
        break;
    }
    chercher_jambe(secondes, &Itineraire::Sommet::temps);
    const double d = duree(jambe_);
    s_ = d > 0 ? std::clamp((secondes - debut(jambe_).temps) / d, 0.0, 1.0) * longueur(jambe_) : 0;
}

void Suivi_itineraire::poser(Mouvement_realise& m, const Demande_mouvement& demande, double secondes_pas) {
    const Itineraire& it = *itineraire_;
    double lat = it.sommet(0).lat, lon = it.sommet(0).lon, alt = it.sommet(0).alt;
    const bool en_route = nombre_jambes() > 0;
    if (en_route) {
        if (!ligne_ || jambe_ligne_ != jambe_) {
            const Itineraire::Sommet& a = debut(jambe_);
            const Itineraire::Sommet& b = bout(jambe_);
            ligne_ = std::make_shared<const GeographicLib::GeodesicLine>(
                GeographicLib::Geodesic::WGS84().InverseLine(a.lat, a.lon, b.lat, b.lon));
            jambe_ligne_ = jambe_;
        }
        double azimut = 0;
        ligne_->Position(s_, lat, lon, azimut);
        const double l = longueur(jambe_);
        if (l > 0) {
            dixiemes_cap_ = static_cast<double>(dixiemes(sens_ > 0 ? azimut : azimut + 180));
            cap_connu_ = true;
        }
        const double part = l > 0 ? s_ / l : 0;
        alt = debut(jambe_).alt + (bout(jambe_).alt - debut(jambe_).alt) * part;
    }
    if (lon >= 180)
        lon -= 360; // 180 itself is written 180 W, as the dead reckoning does
    m.Lat_courante = lat;
    m.Long_courante = lon;

    const int64_t cap =
        cap_connu_ ? static_cast<int64_t>(dixiemes_cap_) : demande.Route * 10 + demande.Route_10 / 10;
    m.Route_fond = static_cast<int32_t>(cap / 10);
    m.Route_10_fond = static_cast<int32_t>(cap % 10 * 10);
    if (it.avec_altitude()) {
        // Whole metres a second, held within what the field can carry.
        const double montee =
            secondes_pas > 0
                ? (alt - static_cast<double>(static_cast<long double>(m.Altitude_courante))) / secondes_pas
                : 0;
        m.V_montee = static_cast<int32_t>(std::clamp(std::round(montee), -1e9, 1e9));
        m.Altitude_courante = alt;
    } else {
        m.V_montee = demande.V_Verticale;
    }

    if (!en_route || fini_) {
        m.V_fond = 0;
    } else if (reglage_.allure == Allure_itineraire::vitesse) {
        m.V_fond = demande.V_Horizontale;
    } else {
        const double d = duree(jambe_);
        m.V_fond =
            d > 0 ? static_cast<int32_t>(std::lround(longueur(jambe_) / d * reglage_.acceleration * 3.6)) : 0;
    }
}

Mouvement_realise Suivi_itineraire::demarrer(const Demande_mouvement& demande,
                                             const Mouvement_realise& depart) {
    jambe_ = 0;
    s_ = 0;
    sens_ = 1;
    fini_ = false;
    ecoule_s_ = 0;
    origine_s_ = 0;
    cap_connu_ = false;
    placer_abscisse(reglage_.decalage_m);
    if (reglage_.allure == Allure_itineraire::temps && nombre_jambes() > 0) {
        // The offset as the track time at that point.
        const double l = longueur(jambe_);
        const double dans_jambe = l > 0 ? s_ / l * duree(jambe_) : 0;
        const double t = jambe_ + 1 < itineraire_->nombre()
                             ? debut(jambe_).temps + dans_jambe
                             : itineraire_->sommets().back().temps + dans_jambe;
        origine_s_ = sens_ < 0 ? 2 * itineraire_->sommets().back().temps - t : t;
    }
    Mouvement_realise m = depart;
    poser(m, demande, 0);
    return m;
}

Mouvement_realise Suivi_itineraire::pas(const Demande_mouvement& demande, const Duree_pas& duree_pas,
                                        const Mouvement_realise& avant) {
    Mouvement_realise m = avant;
    if (en_pause_) {
        m.V_fond = 0;
        m.V_montee = 0;
        return m;
    }
    const double secondes = secondes_du_pas(duree_pas);
    if (!itineraire_->avec_altitude()) {
        const long double montee =
            duree_pas.au_milliseconde
                ? demande.V_Verticale * static_cast<long double>(secondes)
                : static_cast<long double>(produit_32(demande.V_Verticale, duree_pas.Delta_t));
        m.Altitude_courante = m.Altitude_courante + montee;
    }
    if (reglage_.allure == Allure_itineraire::vitesse) {
        const long double metres_par_seconde =
            static_cast<long double>(produit_32(demande.V_Horizontale, 1000)) * (1.0L / 3600);
        const double increment = static_cast<double>(metres_par_seconde * secondes);
        m.Distance = m.Distance + static_cast<long double>(avancer(increment));
        poser(m, demande, secondes);
        return m;
    }
    ecoule_s_ += secondes;
    if (!fini_)
        placer_temps(origine_s_ + ecoule_s_ * reglage_.acceleration);
    poser(m, demande, secondes);
    double metres = 0;
    GeographicLib::Geodesic::WGS84().Inverse(
        static_cast<double>(static_cast<long double>(avant.Lat_courante)),
        static_cast<double>(static_cast<long double>(avant.Long_courante)),
        static_cast<double>(static_cast<long double>(m.Lat_courante)),
        static_cast<double>(static_cast<long double>(m.Long_courante)), metres);
    m.Distance = m.Distance + static_cast<long double>(metres);
    return m;
}
