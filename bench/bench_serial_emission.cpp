// One tick's emission: three sentences shown, sent and appended to the log (kept open, one
// write each). Runs in a temporary folder.
#include "adaptateurs_qt.h"
#include "emission_trame.h"
#include "comm_port_driver.h"
#include "journal.h"
#include "panneau_memo.h"
#include "tick.h"
#include "validation.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

class Panneau_memoire : public Panneau_texte {
public:
    int nombre_lignes() const override { return static_cast<int>(lignes.size()); }
    void effacer() override { lignes.clear(); }
    void ajouter_ligne(const std::string& ligne) override { lignes.push_back(ligne); }
    std::string derniere_ligne() const override { return lignes.back(); }
    std::vector<std::string> lignes;
};

class Port_muet : public Port_envoi {
public:
    int32_t envoyer(const char*, int32_t nombre) override { return nombre; }
};

const std::string trames[3] = {
    "$GPGGA,140509.00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,*CS",
    "$GPVTG,0.0,T,0.0,M,0.00,N,0.0,K,A*CS",
    "$GPRMC,140509.00,A,4528.2066,N,00205.7045,E,0.00,0.0,150904,-1.6,E,A*CS",
};

// The emission phase alone: pane limit, then three sentences with their log appends.
void BM_emission_avec_journal(benchmark::State& state) {
    QTemporaryDir dossier;
    Journal journal(QDir(dossier.path()).filePath("mesure.txt").toStdString());
    journal.creer();
    Panneau_memoire panneau;
    Port_muet port;
    for (auto _ : state) {
        limiter_panneau(panneau);
        for (const std::string& t : trames) {
            emettre_trame(t, panneau, port, journal);
        }
    }
}
BENCHMARK(BM_emission_avec_journal)->Unit(benchmark::kMicrosecond);

class Sortie_qt : public Sortie_tick {
public:
    Sortie_qt(QPlainTextEdit& memo, CommPortDriver& port, Journal& journal)
        : panneau_(memo), port_(port), journal_(journal) {}
    void afficher(Affichage, const std::string&) override {}
    void limiter_panneau() override { ::limiter_panneau(panneau_); }
    void emettre(const std::string& trame) override { emettre_trame(trame, panneau_, port_, journal_); }

private:
    Panneau_memo panneau_;
    Port_comm port_;
    Journal& journal_;
};

// A whole tick over the real transmit pane widget, with the port closed.
void BM_tick_complet_panneau_qt(benchmark::State& state) {
    QTemporaryDir dossier;
    Journal journal(QDir(dossier.path()).filePath("mesure.txt").toStdString());
    journal.creer();
    QPlainTextEdit memo;
    CommPortDriver port;
    Sortie_qt sortie(memo, port, journal);
    Etat_simulation etat;
    Horloge horloge = [] { return std::string("14:05:09"); };
    Valider_position(etat, Parametres_init{}, Parametres_vivants{}, horloge);
    std::string trame_courante;
    for (auto _ : state) {
        reponse_au_QLN(etat, trame_courante, horloge, sortie);
    }
}
BENCHMARK(BM_tick_complet_panneau_qt)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
