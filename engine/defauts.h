#pragma once
// Faults injected on purpose: pure functions over the fields and over the composed sentence,
// with the text that names them in the transmit pane and the log.
#include "options.h"
#include "trames_gnss.h"

#include <cstdint>
#include <string>
#include <vector>

enum class Defaut { fix_perdu, somme_fausse, coupee, supprimee, retard };

// The fields as a receiver without a fix sends them: no position, altitude, speed or course,
// quality 0, status V, mode N, no satellite in use and no dilution. Time, date and sky stay.
void perdre_fix(Champs_tick& champs, Champs_gnss& gnss);

// The sentence with the complement of its checksum; unchanged without an NMEA checksum.
std::string avec_somme_fausse(const std::string& trame);

// The first half of the sentence (rounded down): what a line cut in the middle lets through.
std::string coupee_au_milieu(const std::string& trame);

// Whether the sentence of this rank (from 1) is hit by a fault set to every N-th sentence.
inline bool frappee(uint64_t rang, int32_t tous_les) {
    return tous_les > 0 && rang % static_cast<uint64_t>(tous_les) == 0;
}

// One sentence after the faults of its rank.
struct Trame_injectee {
    std::string octets;          // what goes on the wire, CR LF excepted
    bool envoyee = true;         // false: dropped
    std::vector<Defaut> defauts; // what was injected, in the order the marker names them
};

// The faults every N-th sentence. A dropped sentence is not cut, a cut one loses its checksum
// anyway; `sans_fix` says that the fix-lost fault changed this sentence's fields.
Trame_injectee injecter(const std::string& trame, uint64_t rang, const Defauts& defauts, Somme_controle somme,
                        bool sans_fix);

// "[défaut : ...]" naming the faults, for the pane and the log; empty without a fault.
std::string marque_defauts(const std::vector<Defaut>& defauts, int32_t retard_ms = 0);

// The pane's and the log's line: the bytes sent (the sentence itself when it was dropped), a blank,
// then the marker.
std::string ligne_marquee(const std::string& trame, const Trame_injectee& t, int32_t retard_ms = 0);
