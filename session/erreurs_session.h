#pragma once
// What escapes a step of a run, as the text the operator reads, in the language of the texts.
#include <QString>

#include <optional>
#include <utility>

// The text of the exception being handled; only inside a catch block.
QString texte_erreur_en_cours();

// Runs a step; its failure comes back as a value, nothing escapes.
template <class Corps> std::optional<QString> capturer_erreur(Corps&& corps) {
    try {
        std::forward<Corps>(corps)();
    } catch (...) {
        return texte_erreur_en_cours();
    }
    return std::nullopt;
}
