#pragma once
// The log's file writes: a text goes in whole or not at all. Codes are errno values, 0 when the
// write worked.
#include <string>

// Creates the file anew (emptied when it exists) and writes `texte` in it.
int ecrire_fichier_neuf(const std::string& chemin, const std::string& texte) noexcept;

// Appends `texte` at the end of an existing file, never creating it. On a failed or short write
// (full disk, file size limit) the file is cut back to its length before the append, so that no
// part of `texte` stays and none gets glued to the next one.
int ajouter_au_fichier(const std::string& chemin, const std::string& texte) noexcept;

// What a failed write's code means to the operator.
enum class Nature_erreur_fichier { introuvable, acces_refuse, disque_plein, autre };
Nature_erreur_fichier nature_erreur_fichier(int code) noexcept;
