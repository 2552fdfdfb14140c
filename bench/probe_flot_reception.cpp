// Flood probe, run by hand: the window at sequence 1 sends to COM1, a pseudo-terminal whose far
// end floods it with bytes that hold no CR (lines ended by LF alone, and binary bytes), 50 MB by
// default, while another thread reads and time-stamps what the window sends. Prints the periods
// between bursts during the flood, the receive rate, the CPU share, the resident memory and the
// receive pane's size.
// Usage: probe_flot_reception [megabytes]
#include "modele_reception.h"
#include "pty_test.h"
#include "reception.h"
#include "simulateur_gps.h"
#include "sonde_fenetre.h"
#include "sonde_outils.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// 61-byte text lines ended by LF, then now and then 256 bytes of binary; never a CR or a BS.
QByteArray motif() {
    QByteArray m;
    std::mt19937 hasard(4800);
    for (int i = 0; m.size() < 65536; ++i) {
        if (i % 16 == 15) {
            for (int j = 0; j < 256; ++j) {
                const char c = static_cast<char>(hasard() % 256);
                m += c == '\r' || c == '\b' ? 'x' : c;
            }
        } else {
            m += "$PXXXX,flot sans CR," + QByteArray::number(i).rightJustified(8, '0') +
                 ",fin de ligne LF seul\n";
        }
    }
    return m;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const long long total = static_cast<long long>((argc > 1 ? std::atof(argv[1]) : 50.0) * 1e6);

    Dossier_travail dossier;
    Pty pty;
    if (!dossier.brancher(1, pty, 4800)) {
        std::fprintf(stderr, "no pseudo-terminal behind COM1\n");
        return 1;
    }
    int erreurs = 0;
    Tsimu_gps fenetre(heure_locale_systeme, erreurs_comptees(erreurs));
    fenetre.show();
    auto* RXMemo = fenetre.findChild<QPlainTextEdit*>("RXMemo");
    fenetre.findChild<QPushButton*>("Button1_Init")->click();
    Lecteur lecteur(pty.maitre());

    const QByteArray m = motif();
    std::atomic<long long> ecrits{0};
    long long lf = 0;
    std::atomic<bool> arret{false};
    std::thread ecrivain([&] {
        while (ecrits < total && !arret) {
            pollfd p{pty.maitre(), POLLOUT, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const long long deja = ecrits;
            const qsizetype debut = static_cast<qsizetype>(deja % m.size());
            const qsizetype n = std::min<qsizetype>(m.size() - debut, static_cast<qsizetype>(total - deja));
            const ssize_t w = ::write(pty.maitre(), m.constData() + debut, static_cast<size_t>(n));
            if (w > 0) {
                lf += std::count(m.constData() + debut, m.constData() + debut + w, '\n');
                ecrits += w;
            }
        }
    });

    const double cpu0 = cpu_s();
    const auto t0 = Horloge_stable::now();
    QTimer suivi;
    int seconde = 0;
    QObject::connect(&suivi, &QTimer::timeout, [&] {
        int en_attente = 0;
        ::ioctl(pty.esclave(), FIONREAD, &en_attente);
        if (++seconde % 60 == 0)
            std::fprintf(stderr, "%d s: %lld bytes written, %d waiting, rss %ld kB\n", seconde,
                         static_cast<long long>(ecrits), en_attente, rss_ko());
        if (ecrits >= total && en_attente == 0)
            QCoreApplication::quit();
    });
    suivi.start(1000);
    QApplication::exec();
    const double duree = ms(Horloge_stable::now() - t0) / 1000.0;
    const double part = (cpu_s() - cpu0) / duree;
    arret = true;
    ecrivain.join();

    const std::vector<Morceau> morceaux = lecteur.prendre();
    std::printf("flood: %lld bytes without CR in %.1f s: %.0f B/s into the pane\n", total, duree,
                static_cast<double>(total) / duree);
    std::printf("timed emission meanwhile: %lld bytes sent, %zu reads\n", lecteur.total(), morceaux.size());
    std::printf("%zu bursts\n", imprimer_salves(morceaux));
    std::printf("CPU share during the flood: %.1f %%\n", 100.0 * part);
    QTextDocument& doc = *RXMemo->document();
    const int plus_long = plus_long_bloc(*RXMemo);
    const qsizetype caracteres = texte_recu(*RXMemo).size();
    // Past its character cap the pane keeps its last blocks only.
    const long long attendus = total - lf;
    const bool complet = attendus <= reception_caracteres_max - reception_bloc_max
                             ? caracteres == attendus
                             : caracteres <= reception_caracteres_max &&
                                   caracteres > reception_caracteres_max - 2 * reception_bloc_max;
    std::printf("receive pane: %d blocks, longest %d characters, %lld characters (%lld received, cap %d)\n",
                doc.blockCount(), plus_long, static_cast<long long>(caracteres), attendus,
                reception_caracteres_max);
    std::printf("resident memory at the end: %ld kB\n", rss_ko());
    std::printf("errors reported: %d\n", erreurs);
    return erreurs == 0 && complet ? 0 : 1;
}
