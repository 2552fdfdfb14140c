#pragma once
// What the faces say of a replayed log, in both languages.
#include "ouverture_journal.h"

#include <QString>

#include <cstdint>
#include <optional>

// "journal.nmea : fichier introuvable", ...; empty when it was opened.
QString texte_refus_rejeu(Refus_journal refus, const QString& chemin);

// "hh:mm:ss.ss" of the log, or "--:--:--" for an epoch without a time.
QString texte_heure_rejeu(std::optional<int64_t> heure_ms);

// The end of a replay: the sentences read and the lines skipped, or that none was found.
QString texte_fin_rejeu(const QString& chemin, uint64_t trames, uint64_t ignorees);
