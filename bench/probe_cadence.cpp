// Timing probe, run by hand: the window at sequence 1 sends to COM1, a pseudo-terminal whose
// far end is read on another thread with time stamps, for a given time (60 s by default).
// Prints the periods between bursts, the spread of each burst, the CPU share while running
// and while stopped, and the resident memory after a number of manual ticks (10000).
// Usage: probe_cadence [seconds] [manual ticks]
#include "champ_spin.h"
#include "pty_test.h"
#include "simulateur_gps.h"
#include "sonde_fenetre.h"

#include "sonde_outils.h"

#include <QApplication>
#include <QPushButton>

#include <cstdio>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int duree_s = argc > 1 ? std::atoi(argv[1]) : 60;
    const int ticks_manuels = argc > 2 ? std::atoi(argv[2]) : 10000;

    Dossier_travail dossier;
    Pty pty;
    if (!dossier.brancher(1, pty, 4800)) {
        std::fprintf(stderr, "no pseudo-terminal behind COM1\n");
        return 1;
    }

    int erreurs = 0;
    Tsimu_gps fenetre(heure_locale_systeme, erreurs_comptees(erreurs));
    fenetre.show();
    Lecteur lecteur(pty.maitre());

    // Timed emission at sequence 1.
    fenetre.findChild<QPushButton*>("Button1_Init")->click();
    const double cpu0 = cpu_s();
    const auto t0 = Horloge_stable::now();
    attendre(duree_s * 1000 + 200);
    const double part_marche = (cpu_s() - cpu0) / (ms(Horloge_stable::now() - t0) / 1000.0);
    const std::vector<Morceau> morceaux = lecteur.prendre();

    std::printf("timed run: %d s at sequence 1, %lld bytes, %zu reads\n", duree_s, lecteur.total(),
                morceaux.size());
    std::printf("%zu bursts\n", imprimer_salves(morceaux));
    std::printf("CPU share while running at sequence 1: %.3f %%\n", 100.0 * part_marche);

    // Stopped: port open (its receive polling goes on), no timed emission.
    fenetre.findChild<Champ_spin*>("SpinEdit_sequence")->setValue(0);
    const double cpu1 = cpu_s();
    const auto t1 = Horloge_stable::now();
    attendre(10000);
    std::printf("CPU share while stopped (port open, no emission): %.3f %%\n",
                100.0 * (cpu_s() - cpu1) / (ms(Horloge_stable::now() - t1) / 1000.0));

    // Manual ticks, back to back.
    const long rss_avant = rss_ko();
    auto* manuel = fenetre.findChild<QPushButton*>("Button_update");
    const auto t2 = Horloge_stable::now();
    for (int i = 0; i < ticks_manuels; ++i) {
        manuel->click();
        if (i % 100 == 0)
            QCoreApplication::processEvents();
    }
    const double duree_ticks = ms(Horloge_stable::now() - t2);
    QCoreApplication::processEvents();
    std::printf(
        "%d manual ticks: %.1f ms in all, %.3f ms each; resident memory %ld kB before, %ld kB after\n",
        ticks_manuels, duree_ticks, duree_ticks / ticks_manuels, rss_avant, rss_ko());
    std::printf("errors reported: %d\n", erreurs);
    return erreurs == 0 ? 0 : 1;
}
