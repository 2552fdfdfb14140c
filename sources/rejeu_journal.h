#pragma once
// A recorded log as a source of bursts: its sentences grouped into epochs by their time fields,
// each with the wait before it, read as it plays.
#include "lignes_journal.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct Epoque {
    std::vector<std::string> lignes; // exactly as in the log, without CR LF
    std::optional<int64_t> heure_ms; // the time of the day its sentences carry, when any do
    int64_t numero = 0;              // from 0, in the log's order
    int64_t debut = 0;               // offset of its first line
};

struct Reglage_rejeu {
    int32_t acceleration_milliemes = 1000; // the log's time divided by this / 1000
    int64_t ecart_max_ms = 5000;           // a longer gap counts as one second
    int64_t pas_sans_heure_ms = 1000;      // between epochs that carry no time
    bool boucle = false;                   // starts again at the end (not on standard input)
    std::optional<int64_t> depuis_ms;      // from the first epoch at or after this time of day
    bool restamper = false;                // time and date fields set to the instant of sending
};

// The log's time from one epoch to the next: `pas_sans_heure_ms` when one of them has no time;
// one second for a time that goes backwards (a midnight crossing excepted) or a gap longer than
// `ecart_max_ms`.
int64_t ecart_epoques_ms(std::optional<int64_t> avant, std::optional<int64_t> apres, const Reglage_rejeu& r);

// `heure_ms` at or after `depuis_ms` in the log's order: within the twelve hours that follow it,
// so that a log crossing midnight starts where it should.
bool a_partir_de(int64_t heure_ms, int64_t depuis_ms);

// The epochs of a log one after the other: one ends where a sentence carries another time than
// the epoch's; in a log without times, where a sentence comes again (the later parts of a GSV or
// AIS message excepted). An epoch holds a bounded number of lines.
class Epoques_journal {
public:
    static constexpr size_t lignes_max = 1000;

    explicit Epoques_journal(std::unique_ptr<Lignes_journal> lignes);
    std::optional<Epoque> suivante();
    // The next epoch is the one starting at `octet`, numbered `numero`.
    bool aller_a(int64_t octet, int64_t numero);

    uint64_t trames() const { return trames_; }
    uint64_t ignorees() const { return ignorees_; }
    bool lecture_en_echec() const { return lignes_->lecture_en_echec(); }

private:
    std::unique_ptr<Lignes_journal> lignes_;
    std::optional<Ligne_lue> en_attente_; // the sentence that starts the next epoch
    int64_t numero_ = 0;
    uint64_t trames_ = 0, ignorees_ = 0;
};

// Where the epochs start, for a seek: at most `points_max` points, evenly spaced by number.
class Index_epoques {
public:
    static constexpr size_t points_max = 2048;
    struct Point {
        int64_t numero, debut;
        std::optional<int64_t> heure_ms;
    };
    // One pass over the whole log.
    explicit Index_epoques(Epoques_journal& epoques);
    int64_t total() const { return total_; }
    // The last point at or before epoch `numero`.
    const Point* avant(int64_t numero) const;

private:
    std::vector<Point> points_;
    int64_t pas_ = 1;
    int64_t total_ = 0;
};

// The log played: the epochs in turn with the wait before each, from the asked time, again from
// the start when it loops.
class Rejeu_journal {
public:
    struct Pas {
        Epoque epoque;
        int64_t attente_us = 0; // after the previous burst, at the asked speed
    };

    // `relecture` opens the same log again for the index; none for standard input.
    Rejeu_journal(std::unique_ptr<Lignes_journal> lignes, Reglage_rejeu reglage,
                  std::unique_ptr<Lignes_journal> relecture = {});

    // The next burst; nothing at the end (never, when it loops over a log with sentences).
    std::optional<Pas> suivant();
    // The next burst is epoch `numero` (the index is built at the first call); false on
    // standard input.
    bool aller_a(int64_t numero);
    bool peut_chercher() const { return relecture_ != nullptr || index_ != nullptr; }
    // Epochs in the log, counted at the first seek or call; -1 on standard input.
    int64_t total();

    const Reglage_rejeu& reglage() const { return reglage_; }
    uint64_t trames_lues() const { return epoques_.trames(); }
    uint64_t lignes_ignorees() const { return epoques_.ignorees(); }
    bool lecture_en_echec() const { return epoques_.lecture_en_echec(); }
    // Times the log was started again from its beginning.
    int64_t tours() const { return tours_; }

private:
    void indexer();

    Reglage_rejeu reglage_;
    Epoques_journal epoques_;
    std::unique_ptr<Lignes_journal> relecture_;
    std::unique_ptr<Index_epoques> index_;
    std::optional<int64_t> heure_precedente_;
    bool premiere_ = true;
    bool depart_atteint_ = false;
    int64_t tours_ = 0;
};
