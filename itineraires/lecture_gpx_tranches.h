#pragma once
// A long GPX file read by several readers at once, for the same points as one reader gives.
// Nothing when the file is short, or its reading by parts gave up: it is then read by one reader
// (lire_gpx), which also gives any refusal.
#include "lecture_itineraire.h"

#include <optional>

std::optional<Lecture_itineraire> lire_gpx_en_tranches(const QString& chemin, qint64 taille,
                                                       const Demande_itineraire& demande);
