#pragma once
// A log read line by line as it is replayed, through a fixed buffer whatever the file's size:
// a line longer than the bound is skipped whole, never held.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

struct Ligne_lue {
    std::string texte;        // without its LF or CR LF; empty when too long
    bool trop_longue = false; // longer than Lignes_journal::longueur_max
    int64_t debut = 0;        // offset of its first byte
};

class Lignes_journal {
public:
    static constexpr size_t longueur_max = 4096;

    // `fichier` is closed at the end unless it is standard input.
    explicit Lignes_journal(std::FILE* fichier);
    ~Lignes_journal();
    Lignes_journal(const Lignes_journal&) = delete;
    Lignes_journal& operator=(const Lignes_journal&) = delete;

    // The next line; nothing at the end of the file (a last line without LF included).
    std::optional<Ligne_lue> suivante();
    // The next line read is the one starting at `octet`; false when the file cannot seek.
    bool aller_a(int64_t octet);
    bool lecture_en_echec() const { return echec_; }

private:
    bool remplir();

    std::FILE* fichier_;
    std::vector<char> tampon_;
    size_t lu_ = 0, fin_ = 0;
    int64_t base_ = 0; // offset of tampon_[0]
    bool echec_ = false;
};
