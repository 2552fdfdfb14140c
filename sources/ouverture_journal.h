#pragma once
// A log to replay opened for reading: a regular file up to the limit, or standard input ("-").
#include "rejeu_journal.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

inline constexpr int64_t taille_max_journal = int64_t{1} << 30; // 1 GiB

enum class Refus_journal {
    aucun,
    absent,
    dossier,
    pas_un_fichier, // a FIFO, a device, a socket: only "-" reads a stream
    trop_gros,
    illisible,
    journal_de_la_seance, // the log this run writes: read while written, it would never end
};

struct Journal_ouvert {
    std::FILE* fichier = nullptr; // standard input for "-"
    Refus_journal refus = Refus_journal::aucun;
    bool entree_standard = false;
};

// `journal_ecrit`: the log this run writes, refused as a source.
Journal_ouvert ouvrir_journal_rejeu(const std::string& chemin, const std::string& journal_ecrit = {});

struct Rejeu_ouvert {
    std::unique_ptr<Rejeu_journal> rejeu; // none when refused
    Refus_journal refus = Refus_journal::aucun;
};

// The log and, unless it is standard input, a second reading of it for the seeks.
Rejeu_ouvert ouvrir_rejeu(const std::string& chemin, const Reglage_rejeu& reglage,
                          const std::string& journal_ecrit = {});
