#pragma once
// The log as the tests read it back: the file's bytes, and the text of a failed write.
#include "erreurs.h"
#include "journal.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline std::string contenu(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

inline const std::string aucune_erreur = "(aucune erreur)";

inline std::string message_de(Journal& j, const std::string& trame) {
    try {
        j.enregistrement_fichier(trame);
    } catch (const Erreur_es& e) {
        return e.what();
    }
    return aucune_erreur;
}
