// The sky from orbits against a computation from first principles: each satellite's azimuth and
// elevation from its orbit elements and the receiver's WGS84 position, the DOPs from the listed
// directions, twelve hours of sky, and the YUMA almanac's refusals.
#include "almanach_yuma.h"
#include "almanach_yuma_court.h"
#include "ciel_calcule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double rad = pi / 180;

struct Vecteur {
    double x, y, z;
};

// WGS84: a = 6378137 m, f = 1/298.257223563.
Vecteur geodesique_vers_ecef(double lat, double lon, double h) {
    const double a = 6378137.0, f = 1 / 298.257223563, e2 = f * (2 - f);
    const double sl = std::sin(lat * rad), cl = std::cos(lat * rad);
    const double N = a / std::sqrt(1 - e2 * sl * sl);
    return {(N + h) * cl * std::cos(lon * rad), (N + h) * cl * std::sin(lon * rad), (N * (1 - e2) + h) * sl};
}

// The almanac's propagation, written out again: Kepler's equation by fixed-point iteration.
Vecteur satellite_ecef(const Orbite& o, double t) {
    const double mu = 3.986005e14, we = 7.2921151467e-5;
    const double A = o.racine_a * o.racine_a;
    const double tk = t - o.t_reference;
    const double M = o.anomalie_moyenne + std::sqrt(mu / (A * A * A)) * tk;
    double E = M;
    for (int k = 0; k < 60; ++k)
        E = M + o.excentricite * std::sin(E);
    const double v = 2 * std::atan(std::sqrt((1 + o.excentricite) / (1 - o.excentricite)) * std::tan(E / 2));
    const double u = v + o.perigee, r = A * (1 - o.excentricite * std::cos(E));
    const double toa = std::fmod(o.t_reference, 604800.0);
    const double W = o.noeud + (o.derive_noeud - we) * tk - we * toa;
    const double x = r * std::cos(u), y = r * std::sin(u);
    return {x * std::cos(W) - y * std::cos(o.inclinaison) * std::sin(W),
            x * std::sin(W) + y * std::cos(o.inclinaison) * std::cos(W), y * std::sin(o.inclinaison)};
}

struct Direction {
    double az, el;
};

Direction az_el(const Vecteur& rec, double lat, double lon, const Vecteur& sat) {
    const double dx = sat.x - rec.x, dy = sat.y - rec.y, dz = sat.z - rec.z;
    const double sl = std::sin(lat * rad), cl = std::cos(lat * rad), so = std::sin(lon * rad),
                 co = std::cos(lon * rad);
    const double e = -so * dx + co * dy;
    const double n = -sl * co * dx - sl * so * dy + cl * dz;
    const double u = cl * co * dx + cl * so * dy + sl * dz;
    double az = std::atan2(e, n) / rad;
    if (az < 0)
        az += 360;
    return {az, std::atan2(u, std::sqrt(e * e + n * n)) / rad};
}

// Days since 6 January 1980 by counting, for the GPS seconds of a UTC date.
double gps(int annee, int mois, int jour, double s) {
    const int jours_mois[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    long jours = 0;
    for (int a = 1980; a < annee; ++a)
        jours += (a % 4 == 0 && (a % 100 != 0 || a % 400 == 0)) ? 366 : 365;
    for (int m = 1; m < mois; ++m)
        jours += jours_mois[m - 1] + (m == 2 && annee % 4 == 0 && (annee % 100 != 0 || annee % 400 == 0));
    jours += jour - 6;
    return jours * 86400.0 + s + 18;
}

double ecart_angle(double a, double b) {
    return std::fabs(std::remainder(a - b, 360.0));
}

struct Cas_lieu {
    const char* nom;
    double lat, lon, alt;
    int annee, mois, jour;
    double s_utc;
};

void PrintTo(const Cas_lieu& c, std::ostream* os) {
    *os << c.nom;
}

const Cas_lieu lieux[] = {
    {"equateur", 0.0, 10.0, 0, 2026, 3, 21, 12 * 3600.0},
    {"48N", 48.0, 2.35, 120, 2026, 12, 22, 8.5 * 3600},
    {"78N", 78.2, 15.6, 20, 2025, 6, 1, 18 * 3600.0},
    {"sud", -33.9, 151.2, 50, 2024, 2, 29, 3.25 * 3600},
    {"avant_minuit", 45.47, 2.1, 0, 2026, 12, 31, 86399.0},
    {"apres_minuit", 45.47, 2.1, 0, 2027, 1, 1, 1.0},
    // GPS week 2450 begins at 23:59:42 UTC on 19 December 2026.
    {"fin_de_semaine", -45.0, -70.0, 800, 2026, 12, 19, 86370.0},
    {"debut_de_semaine", -45.0, -70.0, 800, 2026, 12, 20, 0.0},
};

std::vector<Orbite> almanach_court() {
    const Almanach_yuma a = lire_almanach_yuma(almanach_yuma_court);
    EXPECT_FALSE(a.erreur);
    return a.orbites;
}

class CielLieu : public ::testing::TestWithParam<Cas_lieu> {};

TEST_P(CielLieu, AzimutEtElevationALaReference) {
    const Cas_lieu& c = GetParam();
    for (const bool almanach : {false, true}) {
        Options_ciel o;
        o.orbites = true;
        o.constellations = 0xF;
        std::vector<Orbite> gps_yuma;
        if (almanach) {
            gps_yuma = almanach_court();
            o.orbites_almanach = std::make_shared<const std::vector<Orbite>>(gps_yuma);
        }
        const double t = temps_gps(c.annee, c.mois, c.jour, c.s_utc);
        ASSERT_DOUBLE_EQ(t, gps(c.annee, c.mois, c.jour, c.s_utc));
        const Ciel_calcule ciel = calculer_ciel(o, {c.lat, c.lon, c.alt}, t);
        const Vecteur rec = geodesique_vers_ecef(c.lat, c.lon, c.alt);

        std::map<std::pair<int, int>, const Satellite_vu*> vus;
        for (const Satellite_vu& s : ciel.en_vue)
            vus[{static_cast<int>(s.constellation), s.prn}] = &s;
        int au_dessus = 0;
        for (int k = 0; k < nb_constellations; ++k) {
            const auto cons = static_cast<Constellation>(k);
            std::vector<Orbite> orbites = orbites_integrees(cons);
            if (almanach && cons == Constellation::GPS) {
                orbites = gps_yuma;
                // Week 402 of the file is week 2450 in full.
                for (Orbite& x : orbites)
                    x.t_reference += 2 * 1024 * 604800.0;
            }
            for (const Orbite& x : orbites) {
                const Direction ref = az_el(rec, c.lat, c.lon, satellite_ecef(x, t));
                const auto vu = vus.find({k, x.prn});
                if (x.sante != 0 || ref.el < 5 - 0.1) {
                    EXPECT_TRUE(vu == vus.end()) << c.nom << " " << k << " " << x.prn << " el " << ref.el;
                    continue;
                }
                if (ref.el < 5 + 0.1)
                    continue;
                ++au_dessus;
                ASSERT_TRUE(vu != vus.end()) << c.nom << " " << k << " " << x.prn << " el " << ref.el;
                EXPECT_NEAR(vu->second->elevation, ref.el, 0.1) << c.nom << " " << k << " " << x.prn;
                EXPECT_LT(ecart_angle(vu->second->azimut, ref.az), 0.1) << c.nom << " " << k << " " << x.prn;
            }
        }
        EXPECT_EQ(au_dessus, static_cast<int>(ciel.en_vue.size())) << c.nom;
        EXPECT_GE(au_dessus, almanach ? 12 : 20) << c.nom;
    }
}

INSTANTIATE_TEST_SUITE_P(Lieux, CielLieu, ::testing::ValuesIn(lieux),
                         [](const auto& info) { return std::string(info.param.nom); });

// Q = (G^T G)^-1 by its diagonal: cofactor over determinant, determinants by Laplace expansion.
double determinant(const std::vector<std::vector<double>>& m) {
    if (m.size() == 1)
        return m[0][0];
    double d = 0;
    for (size_t c = 0; c < m.size(); ++c) {
        std::vector<std::vector<double>> mineur;
        for (size_t l = 1; l < m.size(); ++l) {
            std::vector<double> ligne;
            for (size_t k = 0; k < m.size(); ++k) {
                if (k != c)
                    ligne.push_back(m[l][k]);
            }
            mineur.push_back(ligne);
        }
        d += (c % 2 ? -1 : 1) * m[0][c] * determinant(mineur);
    }
    return d;
}

Dops dops_reference(const std::vector<Direction_satellite>& sats) {
    std::vector<std::vector<double>> n(4, std::vector<double>(4, 0));
    for (const Direction_satellite& s : sats) {
        const double g[4] = {std::cos(s.elevation * rad) * std::sin(s.azimut * rad),
                             std::cos(s.elevation * rad) * std::cos(s.azimut * rad),
                             std::sin(s.elevation * rad), 1};
        for (int l = 0; l < 4; ++l)
            for (int c = 0; c < 4; ++c)
                n[static_cast<size_t>(l)][static_cast<size_t>(c)] += g[l] * g[c];
    }
    const double det = determinant(n);
    double q[4];
    for (size_t i = 0; i < 4; ++i) {
        std::vector<std::vector<double>> mineur;
        for (size_t l = 0; l < 4; ++l) {
            if (l == i)
                continue;
            std::vector<double> ligne;
            for (size_t c = 0; c < 4; ++c) {
                if (c != i)
                    ligne.push_back(n[l][c]);
            }
            mineur.push_back(ligne);
        }
        q[i] = determinant(mineur) / det;
    }
    return {std::sqrt(q[0] + q[1] + q[2]), std::sqrt(q[0] + q[1]), std::sqrt(q[2])};
}

TEST(Dops, AlaReference) {
    const std::vector<std::vector<Direction_satellite>> cas = {
        {{0, 90}, {0, 10}, {120, 10}, {240, 10}},
        {{10, 45}, {100, 30}, {200, 60}, {300, 15}, {45, 5}, {160, 80}},
        {{0, 20}, {5, 25}, {10, 30}, {15, 35}}, // bunched: large dilutions
        {{0, 89}, {90, 70}, {180, 50}, {270, 30}, {30, 10}, {150, 40}, {210, 25}, {330, 60}},
    };
    for (const auto& sats : cas) {
        const std::optional<Dops> d = calculer_dops(sats);
        ASSERT_TRUE(d);
        const Dops r = dops_reference(sats);
        EXPECT_NEAR(d->PDOP, r.PDOP, 0.05 * 1e-3 * r.PDOP + 1e-9);
        EXPECT_NEAR(d->HDOP, r.HDOP, 0.05 * 1e-3 * r.HDOP + 1e-9);
        EXPECT_NEAR(d->VDOP, r.VDOP, 0.05 * 1e-3 * r.VDOP + 1e-9);
    }
    // Fewer than four, or four in one cone round the vertical (height and clock one column): none.
    EXPECT_FALSE(calculer_dops(std::vector<Direction_satellite>{{0, 30}, {90, 30}, {180, 30}}));
    EXPECT_FALSE(calculer_dops(std::vector<Direction_satellite>{{0, 30}, {90, 30}, {180, 30}, {270, 30}}));
}

TEST(Dops, CeuxDuCielSontCeuxDesSatellitesUtilises) {
    Options_ciel o;
    o.orbites = true;
    o.constellations = 0xF;
    const Ciel_calcule ciel = calculer_ciel(o, {48, 2.35, 120}, temps_gps(2026, 12, 22, 30000));
    std::vector<Direction_satellite> utilises;
    int par_constellation[nb_constellations] = {};
    for (const Satellite_vu& s : ciel.en_vue) {
        if (s.utilise) {
            utilises.push_back({s.azimut, s.elevation});
            ++par_constellation[static_cast<int>(s.constellation)];
        }
    }
    for (int n : par_constellation)
        EXPECT_LE(n, 12);
    ASSERT_TRUE(ciel.dops);
    EXPECT_EQ(ciel.nb_utilises, static_cast<int32_t>(utilises.size()));
    const Dops r = dops_reference(utilises);
    EXPECT_NEAR(ciel.dops->PDOP, r.PDOP, 1e-6);
    EXPECT_NEAR(ciel.dops->HDOP, r.HDOP, 1e-6);
    EXPECT_NEAR(ciel.dops->VDOP, r.VDOP, 1e-6);
}

// Twelve hours at 48 N, every ten seconds: counts in a receiver's range, satellites rising and
// setting only at the mask, none jumping.
TEST(CielOrbites, DouzeHeuresSansSaut) {
    Options_ciel o;
    o.orbites = true;
    o.constellations = 0xF;
    const int bornes[nb_constellations][2] = {{6, 14}, {4, 12}, {4, 12}, {3, 12}};
    const double t0 = temps_gps(2026, 12, 22, 0);
    std::map<std::pair<int, int>, Satellite_vu> avant;
    int levers = 0, couchers = 0;
    for (double t = t0; t <= t0 + 12 * 3600; t += 10) {
        const Ciel_calcule ciel = calculer_ciel(o, {48, 2.35, 120}, t);
        int n[nb_constellations] = {};
        std::map<std::pair<int, int>, Satellite_vu> maintenant;
        for (const Satellite_vu& s : ciel.en_vue) {
            ++n[static_cast<int>(s.constellation)];
            const std::pair<int, int> cle{static_cast<int>(s.constellation), s.prn};
            maintenant[cle] = s;
            const auto a = avant.find(cle);
            if (a == avant.end()) {
                if (!avant.empty()) {
                    ++levers;
                    EXPECT_LT(s.elevation, 5.2) << cle.first << " " << cle.second;
                }
                continue;
            }
            EXPECT_LT(std::fabs(s.elevation - a->second.elevation), 0.2);
            // Near the zenith the azimuth may turn fast; elsewhere it moves slowly.
            if (s.elevation < 80) {
                EXPECT_LT(ecart_angle(s.azimut, a->second.azimut), 1.0);
            }
        }
        for (const auto& [cle, s] : avant) {
            if (!maintenant.contains(cle)) {
                ++couchers;
                EXPECT_LT(s.elevation, 5.2);
            }
        }
        for (int k = 0; k < nb_constellations; ++k) {
            EXPECT_GE(n[k], bornes[k][0]) << k << " at " << t - t0;
            EXPECT_LE(n[k], bornes[k][1]) << k << " at " << t - t0;
        }
        ASSERT_TRUE(ciel.dops);
        EXPECT_LT(ciel.dops->PDOP, 3.0);
        avant = std::move(maintenant);
    }
    EXPECT_GT(levers, 20);
    EXPECT_GT(couchers, 20);
}

TEST(CielOrbites, MasqueEtSante) {
    Options_ciel o;
    o.orbites = true;
    o.orbites_almanach = std::make_shared<const std::vector<Orbite>>(almanach_court());
    const double t = temps_gps(2026, 12, 22, 30000);
    o.masque_deg = 0;
    const Ciel_calcule bas = calculer_ciel(o, {48, 2.35, 120}, t);
    for (const Satellite_vu& s : bas.en_vue)
        EXPECT_NE(s.prn, 5); // unhealthy
    o.masque_deg = 89;
    EXPECT_TRUE(calculer_ciel(o, {48, 2.35, 120}, t).en_vue.empty());
    EXPECT_FALSE(calculer_ciel(o, {48, 2.35, 120}, t).dops);
}

struct Cas_refus {
    const char* nom;
    std::string texte;
    int32_t ligne;
    Refus_yuma refus;
};

std::string fiche(int prn, const std::string& remplace = {}, const std::string& par = {}) {
    std::string f = "******** Week 402 almanac for PRN-" + std::to_string(prn) +
                    " ********\n"
                    "ID: " +
                    std::to_string(prn) +
                    "\nHealth: 000\nEccentricity: 0.01\nTime of Applicability(s): 405504\n"
                    "Orbital Inclination(rad): 0.96\nRate of Right Ascen(r/s): -0.79E-008\n"
                    "SQRT(A)  (m 1/2): 5153.6\nRight Ascen at Week(rad): 1.0\nArgument of Perigee(rad): 0.5\n"
                    "Mean Anom(rad): 0.2\nAf0(s): 0.0\nAf1(s/s): 0.0\nweek: 402\n";
    if (!remplace.empty())
        f.replace(f.find(remplace), remplace.size(), par);
    return f;
}

TEST(AlmanachYuma, LitLesFiches) {
    const Almanach_yuma a = lire_almanach_yuma(almanach_yuma_court);
    ASSERT_FALSE(a.erreur);
    ASSERT_EQ(a.orbites.size(), 4u);
    EXPECT_EQ(a.orbites[1].prn, 5);
    EXPECT_EQ(a.orbites[1].sante, 63);
    EXPECT_DOUBLE_EQ(a.orbites[0].excentricite, 0.1571941376E-001);
    EXPECT_DOUBLE_EQ(a.orbites[0].t_reference, 402 * 604800.0 + 405504);
    EXPECT_DOUBLE_EQ(a.orbites[3].noeud, -0.2331235409E+001);
    // CR LF line ends and a "+" sign read the same.
    std::string crlf = fiche(7, "Af0(s): 0.0", "Af0(s): +0.0");
    for (size_t i = crlf.find('\n'); i != std::string::npos; i = crlf.find('\n', i + 2))
        crlf.insert(i, "\r");
    EXPECT_FALSE(lire_almanach_yuma(crlf).erreur);
}

TEST(AlmanachYuma, RefusAvecLaLigne) {
    const std::vector<Cas_refus> cas = {
        {"vide", "\n\n", 3, Refus_yuma::vide},
        {"inconnue", fiche(1) + fiche(2, "Mean Anom(rad)", "Anomaly(rad)"), 15 + 10,
         Refus_yuma::ligne_inconnue},
        {"ligne_sans_champ", fiche(1, "Health: 000", "hello"), 3, Refus_yuma::ligne_inconnue},
        {"hors_fiche", "ID: 3\n" + fiche(3), 1, Refus_yuma::hors_fiche},
        {"nombre", fiche(1, "0.96", "O.96"), 6, Refus_yuma::valeur},
        {"excentricite", fiche(1, "0.01", "1.2"), 4, Refus_yuma::valeur},
        {"prn", fiche(1, "ID: 1", "ID: 40"), 2, Refus_yuma::valeur},
        {"double", fiche(1, "Af1(s/s): 0.0", "Af0(s): 0.0"), 13, Refus_yuma::double_champ},
        {"incomplete", fiche(1, "week: 402\n", "") + fiche(2), 1, Refus_yuma::fiche_incomplete},
        {"incomplete_a_la_fin", fiche(1) + fiche(2, "week: 402\n", ""), 15, Refus_yuma::fiche_incomplete},
        {"meme_prn", fiche(4) + fiche(4), 15, Refus_yuma::prn_double},
    };
    for (const Cas_refus& c : cas) {
        const Almanach_yuma a = lire_almanach_yuma(c.texte);
        ASSERT_TRUE(a.erreur) << c.nom;
        EXPECT_EQ(a.erreur->ligne, c.ligne) << c.nom;
        EXPECT_EQ(a.erreur->refus, c.refus) << c.nom;
        EXPECT_TRUE(a.orbites.empty()) << c.nom;
    }
}

} // namespace
