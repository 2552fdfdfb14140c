// Timing probe, run by hand: the window at a rate (10 Hz) sends GGA to COM1 (a pseudo-terminal),
// first with the map and the sky closed, then with both open over a trail of 100,000 fixes and
// redrawn at every burst. For each phase: |period error| between bursts and the lateness of each
// GGA after the instant its time field names, stamped by an output right after the serial port.
// With a route, the window follows it at 100 km/h through both phases, the map drawing it; with
// noise, the true path too.
// Usage: probe_vues_cadence [seconds per phase=30] [rate=10] [route file] [noise metres=0]
#include "champ_spin.h"
#include "controle_itineraire.h"
#include "fenetres_vues.h"
#include "pty_test.h"
#include "puits_horodate.h"
#include "session.h"
#include "simulateur_gps.h"
#include "sonde_fenetre.h"
#include "sonde_outils.h"
#include "vues_fenetre.h"
#include "widget_carte.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

void imprimer(const char* nom, std::vector<double> v) {
    const auto c = [&v](double p) { return v.empty() ? 0.0 : centile(v, p); };
    std::printf("  %-30s n=%zu  p50=%.3f  p99=%.3f  max=%.3f ms\n", nom, v.size(), c(0.5), c(0.99),
                v.empty() ? 0 : *std::max_element(v.begin(), v.end()));
}

void phase(const char* nom, const std::vector<std::pair<int64_t, std::string>>& envoyees, double periode) {
    std::vector<double> erreurs, retards;
    const int64_t jour_us = int64_t{86400} * 1000000;
    for (size_t i = 0; i < envoyees.size(); ++i) {
        const auto& [quand, gga] = envoyees[i];
        int64_t ecart = quand % jour_us - instant_nomme_ms(gga) * 1000;
        if (ecart > jour_us / 2)
            ecart -= jour_us;
        retards.push_back(ecart / 1000.0);
        if (i > 0)
            erreurs.push_back(std::fabs((quand - envoyees[i - 1].first) / 1000.0 - periode));
    }
    std::printf("%s\n", nom);
    imprimer("|period error|", erreurs);
    imprimer("time field -> written", retards);
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int secondes = argc > 1 ? std::atoi(argv[1]) : 30;
    const int cadence = argc > 2 ? std::atoi(argv[2]) : 10;
    const QString route =
        argc > 3 ? QFileInfo(QString::fromLocal8Bit(argv[3])).absoluteFilePath() : QString();
    const double bruit_m = argc > 4 ? std::atof(argv[4]) : 0;
    Dossier_travail dossier;
    Pty pty;
    if (!dossier.brancher(1, pty, 9600)) {
        std::fprintf(stderr, "no pseudo-terminal behind COM1\n");
        return 1;
    }
    int erreurs = 0;
    // No clock given: the system's, to the millisecond, in UTC as the options say.
    Tsimu_gps fenetre({}, erreurs_comptees(erreurs));
    fenetre.show();
    Options_sortie options;
    options.cadence = cadence;
    options.heure_utc = true;
    options.trames.VTG = options.trames.RMC = false;
    options.ciel.bruit_m = bruit_m;
    fenetre.definir_options(options);
    if (!route.isEmpty()) {
        if (!fenetre.itineraire().ouvrir(route)) {
            std::fprintf(stderr, "route refused\n");
            return 1;
        }
        fenetre.findChild<Champ_spin*>("SpinEdit_V_Horizontale")->setValue(100);
    }
    auto* sonde =
        static_cast<Puits_horodate*>(&fenetre.session().ajouter_puits(std::make_unique<Puits_horodate>()));
    Lecteur lecteur(pty.maitre());
    fenetre.findChild<QPushButton*>("Button1_Init")->click();
    const double periode = 1000.0 / cadence;

    attendre(secondes * 1000);
    const auto fermees = std::exchange(sonde->envoyees, {});

    Modele_carte& carte = fenetre.vues().modele_carte();
    for (int i = 0; i < 100'000; ++i)
        carte.ajouter_fix({{45.47 - i * 1e-6, 2.09 - i * 1.3e-6}, {}, {}, {}});
    fenetre.vues().montrer_carte();
    fenetre.vues().montrer_ciel();
    fenetre.vues().fenetre_carte().resize(1200, 900);
    fenetre.vues().fenetre_carte().carte().tout_voir();
    attendre(secondes * 1000);
    const auto ouvertes = std::exchange(sonde->envoyees, {});

    std::printf("%d s a phase at %d Hz, GGA, 9600 baud%s%s\n", secondes, cadence,
                route.isEmpty() ? "" : ", following a route", bruit_m > 0 ? " with noise" : "");
    phase("views closed", fermees, periode);
    phase("map (100,000-fix trail, fitted) and sky open", ouvertes, periode);
    std::printf("errors reported: %d\n", erreurs);
    return erreurs == 0 ? 0 : 1;
}
