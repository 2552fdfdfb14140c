// Timing probe, run by hand (not a test): a session at a rate sends to COM1, a pseudo-terminal
// whose far end is read on another thread, each read stamped with the real-time clock. For
// every burst it takes the instant the GGA time field names (UTC) and the arrival of the
// burst's first byte, and prints the percentiles of:
//  - the period error, |first byte - previous first byte - period|;
//  - the lateness of the first byte after the instant its time field names.
// The same lateness is also taken on the sending side, by an output placed right after the serial
// port, so the reader thread's own wake-up under load can be told apart.
// Usage: probe_alignement [seconds=60] [rate=10] [baud=9600] [sentences=GGA]
//   sentences: GGA, or ALL for the three of today (then a slow line skips bursts).
#include "face_session.h"
#include "pty_test.h"
#include "puits_horodate.h"
#include "session.h"
#include "sonde_outils.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

namespace {

class Face_sonde : public Face_session {
public:
    void afficher(Affichage, const QString&) override {}
    Panneau_texte& panneau_tx() override { return panneau_; }
    int32_t valeur_sequence() override { return 1; }
    void erreur(const QString& texte) override { std::fprintf(stderr, "erreur : %s\n", qPrintable(texte)); }
    void avertir_debit(const QString& texte) override {
        if (!texte.isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(texte));
    }

private:
    Panneau_absent panneau_;
};

struct Rafale {
    int64_t premier_octet_us = 0;
    std::string debut; // the first sentence, up to its time field
};

// Reads the far end; a '$' of GGA after a line end starts a burst.
class Lecteur_rafales {
public:
    explicit Lecteur_rafales(int fd) : fil_(fd, [this](int f) { lire(f); }) {}
    std::vector<Rafale> prendre() {
        std::lock_guard verrou(m_);
        return rafales_;
    }

private:
    void lire(int fd) {
        char tampon[8192];
        const int64_t t = maintenant_us();
        const ssize_t lu = ::read(fd, tampon, sizeof tampon);
        std::lock_guard verrou(m_);
        for (ssize_t i = 0; i < lu; ++i) {
            const char c = tampon[i];
            if (c == '$' && !en_ligne_) {
                en_ligne_ = true;
                courante_.clear();
                debut_us_ = t;
            }
            if (!en_ligne_)
                continue;
            if (c == '\n') {
                en_ligne_ = false;
                if (courante_.rfind("$GPGGA", 0) == 0)
                    rafales_.push_back({debut_us_, courante_});
                continue;
            }
            courante_ += c;
        }
    }

    std::mutex m_;
    std::vector<Rafale> rafales_;
    std::string courante_;
    bool en_ligne_ = false;
    int64_t debut_us_ = 0;
    Fil_lecture fil_; // last: its thread stops before the rest goes
};

// An empty series prints zeros.
void imprimer(const char* nom, const std::vector<double>& v) {
    const auto c = [&v](double p) { return v.empty() ? 0.0 : centile(v, p); };
    std::printf("%-34s n=%zu  p50=%.3f  p90=%.3f  p99=%.3f  max=%.3f ms\n", nom, v.size(), c(0.5), c(0.9),
                c(0.99), v.empty() ? 0 : *std::max_element(v.begin(), v.end()));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const int secondes = argc > 1 ? std::atoi(argv[1]) : 60;
    const int cadence = argc > 2 ? std::atoi(argv[2]) : 10;
    const int baud = argc > 3 ? std::atoi(argv[3]) : 9600;
    const bool toutes = argc > 4 && std::string(argv[4]) == "ALL";

    Dossier_travail dossier;
    Pty pty;
    if (!dossier.brancher(1, pty, baud)) {
        std::fprintf(stderr, "pas de pseudo-terminal\n");
        return 1;
    }
    Face_sonde face;
    // No clock given: the system's, to the millisecond, in UTC as the options say.
    Session session(face, Horloge{});
    Options_sortie options;
    options.cadence = cadence;
    options.aligne_seconde = true;
    options.heure_utc = true;
    options.trames.VTG = options.trames.RMC = toutes;
    session.definir_options(options);
    auto* sonde = static_cast<Puits_horodate*>(&session.ajouter_puits(std::make_unique<Puits_horodate>()));
    session.remettre_compteur();
    session.creer_journal();
    session.fin_demarrage(1);
    Lecteur_rafales lecteur(pty.maitre());
    session.valider(Parametres_init{}, Parametres_vivants{}, Interface_etape_port{});
    QTimer::singleShot(secondes * 1000, &application, &QCoreApplication::quit);
    application.exec();

    const std::vector<Rafale> rafales = lecteur.prendre();
    const double periode = cadence > 0 ? 1000.0 / cadence : 1000.0;
    std::vector<double> erreurs_periode, retards, retards_envoi;
    const auto retard_ms = [](int64_t quand_us, const std::string& gga) {
        const int64_t nomme = instant_nomme_ms(gga);
        const int64_t jour_us = int64_t{86400} * 1000000;
        int64_t ecart = quand_us % jour_us - nomme * 1000;
        if (ecart > jour_us / 2)
            ecart -= jour_us;
        if (ecart < -jour_us / 2)
            ecart += jour_us;
        return ecart / 1000.0;
    };
    for (const auto& [quand, gga] : sonde->envoyees)
        retards_envoi.push_back(retard_ms(quand, gga));
    for (size_t i = 0; i < rafales.size(); ++i) {
        if (instant_nomme_ms(rafales[i].debut) >= 0)
            retards.push_back(retard_ms(rafales[i].premier_octet_us, rafales[i].debut));
        if (i > 0) {
            const double p = (rafales[i].premier_octet_us - rafales[i - 1].premier_octet_us) / 1000.0;
            erreurs_periode.push_back(std::fabs(p - periode));
        }
    }
    std::printf("%d s at %d Hz, %d baud, %s; bursts %zu, skipped %llu\n", secondes, cadence, baud,
                toutes ? "GGA VTG RMC" : "GGA", rafales.size(),
                static_cast<unsigned long long>(session.compteurs().rafales_sautees));
    imprimer("|period error|", erreurs_periode);
    imprimer("time field -> first byte (reader)", retards);
    imprimer("time field -> written (sender)", retards_envoi);
    return 0;
}
