#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

class Fichier_ajout;

// What a run is told when the log's appends start failing, and when they work again.
struct Etat_journal {
    bool en_echec = false;
    int code = 0;         // errno of the first failure
    uint64_t perdues = 0; // lines that could not be written meanwhile (on resumption)
};

// The transmission log, kept open from its creation to the end of the run (or the next creation)
// where the system allows it, each line handed to the system in one write: another program reads
// every line written so far.
// A log deleted, moved or replaced during the run is found at the next line and fails as an
// opening by its path would. Failures throw Erreur_es with the French text the operator sees
// ("Fichier introuvable", ...).
class Journal {
public:
    explicit Journal(std::string chemin = "mesure.txt");
    ~Journal();
    Journal(Journal&&) noexcept;
    Journal& operator=(Journal&&) noexcept;

    // Creates the file anew with its header line; the file of an earlier creation is closed.
    void creer();
    // Appends one line; never creates the file.
    void enregistrement_fichier(const std::string& trame_courante);

    // From then on a failed append throws nothing: it is told once, the lines of the burst are
    // counted as lost, the next burst tries again, and the first append that works is preceded
    // by a marked line saying how many were lost, and told.
    void tolerer_echecs(std::function<void(const Etat_journal&)> rapport) { rapport_ = std::move(rapport); }
    // A new burst: a failing log is tried once more.
    void nouvelle_rafale() { essai_ = true; }
    // While failures are tolerated: the lines from debut_lot() on wait, and fin_lot() hands them
    // to the system in one write, whole and in their order (all of them or none, counted as
    // lost together). Without tolerance each line still goes at once.
    void debut_lot() { en_lot_ = static_cast<bool>(rapport_); }
    void fin_lot();
    // Some append failed during the run.
    bool a_echoue() const { return a_echoue_; }

    const std::string& chemin() const;

private:
    // errno of the failed append, 0 when it worked.
    int ajouter(const std::string& ligne) noexcept;
    void enregistrer_tolerant(const std::string& ligne);
    // `lignes` joined by CR LF, without the last one; `n` lines.
    void ecrire_tolerant(const std::string& lignes, uint64_t n);

    std::unique_ptr<Fichier_ajout> fichier_;
    std::function<void(const Etat_journal&)> rapport_;
    bool en_echec_ = false;
    bool essai_ = true;
    bool a_echoue_ = false;
    uint64_t perdues_ = 0;
    bool en_lot_ = false;
    std::string lot_;
    uint64_t lignes_lot_ = 0;
};

// Identification text that opens the header line.
std::string identification_programme();

// French text of a failed file operation's errno ("Fichier introuvable", "Disque plein", ...),
// in Windows-1252.
std::string texte_erreur_es(int code);
