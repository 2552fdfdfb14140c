#include "ouverture_journal.h"

#include <filesystem>
#include <system_error>

Journal_ouvert ouvrir_journal_rejeu(const std::string& chemin, const std::string& journal_ecrit) {
    Journal_ouvert o;
    if (chemin == "-") {
        o.fichier = stdin;
        o.entree_standard = true;
        return o;
    }
    namespace fs = std::filesystem;
    std::error_code e;
    const fs::file_status statut = fs::status(fs::path(chemin), e);
    if (!fs::exists(statut)) {
        o.refus = Refus_journal::absent;
        return o;
    }
    if (fs::is_directory(statut)) {
        o.refus = Refus_journal::dossier;
        return o;
    }
    if (!fs::is_regular_file(statut)) {
        o.refus = Refus_journal::pas_un_fichier;
        return o;
    }
    if (!journal_ecrit.empty() && fs::equivalent(fs::path(chemin), fs::path(journal_ecrit), e)) {
        o.refus = Refus_journal::journal_de_la_seance;
        return o;
    }
    const std::uintmax_t taille = fs::file_size(fs::path(chemin), e);
    if (e || taille > static_cast<std::uintmax_t>(taille_max_journal)) {
        o.refus = e ? Refus_journal::illisible : Refus_journal::trop_gros;
        return o;
    }
    o.fichier = std::fopen(chemin.c_str(), "rb");
    if (!o.fichier)
        o.refus = Refus_journal::illisible;
    return o;
}

Rejeu_ouvert ouvrir_rejeu(const std::string& chemin, const Reglage_rejeu& reglage,
                          const std::string& journal_ecrit) {
    Rejeu_ouvert r;
    const Journal_ouvert o = ouvrir_journal_rejeu(chemin, journal_ecrit);
    r.refus = o.refus;
    if (o.refus != Refus_journal::aucun)
        return r;
    std::unique_ptr<Lignes_journal> relecture;
    if (!o.entree_standard) {
        const Journal_ouvert encore = ouvrir_journal_rejeu(chemin);
        if (encore.fichier)
            relecture = std::make_unique<Lignes_journal>(encore.fichier);
    }
    r.rejeu = std::make_unique<Rejeu_journal>(std::make_unique<Lignes_journal>(o.fichier), reglage,
                                              std::move(relecture));
    return r;
}
