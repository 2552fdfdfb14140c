#pragma once
#include <string>
#include <utility>

// The transmission log, opened, written and closed for every line. Failures throw Erreur_es
// with the French text the operator sees ("Fichier introuvable", ...).
class Journal {
public:
    explicit Journal(std::string chemin = "mesure.txt") : chemin_(std::move(chemin)) {}

    // Creates the file anew with its header line.
    void creer();
    // Appends one line; never creates the file.
    void enregistrement_fichier(const std::string& trame_courante);

    const std::string& chemin() const { return chemin_; }

private:
    std::string chemin_;
};

// Identification text that opens the header line.
std::string identification_programme();

// French text of a failed file operation's errno ("Fichier introuvable", "Disque plein", ...),
// in Windows-1252.
std::string texte_erreur_es(int code);
