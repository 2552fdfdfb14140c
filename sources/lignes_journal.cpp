#include "lignes_journal.h"

#include <cstring>

Lignes_journal::Lignes_journal(std::FILE* fichier) : fichier_(fichier), tampon_(64 * 1024) {}

Lignes_journal::~Lignes_journal() {
    if (fichier_ && fichier_ != stdin)
        std::fclose(fichier_);
}

bool Lignes_journal::remplir() {
    base_ += static_cast<int64_t>(fin_);
    lu_ = fin_ = 0;
    if (!fichier_)
        return false;
    if (fichier_ == stdin) {
        // A stream gives each line as soon as it is whole: never waits for a full buffer.
        int c = 0;
        while (fin_ < tampon_.size() && (c = std::getc(fichier_)) != EOF) {
            tampon_[fin_++] = static_cast<char>(c);
            if (c == '\n')
                break;
        }
    } else {
        fin_ = std::fread(tampon_.data(), 1, tampon_.size(), fichier_);
    }
    if (fin_ == 0 && std::ferror(fichier_))
        echec_ = true;
    return fin_ > 0;
}

std::optional<Ligne_lue> Lignes_journal::suivante() {
    Ligne_lue ligne;
    ligne.debut = base_ + static_cast<int64_t>(lu_);
    bool vu = false;
    for (;;) {
        if (lu_ == fin_ && !remplir())
            break;
        vu = true;
        const char* debut = tampon_.data() + lu_;
        const size_t reste = fin_ - lu_;
        const void* lf = std::memchr(debut, '\n', reste);
        const size_t n = lf ? static_cast<size_t>(static_cast<const char*>(lf) - debut) : reste;
        if (!ligne.trop_longue) {
            if (ligne.texte.size() + n > longueur_max) {
                ligne.trop_longue = true;
                ligne.texte.clear();
                ligne.texte.shrink_to_fit();
            } else {
                ligne.texte.append(debut, n);
            }
        }
        lu_ += lf ? n + 1 : n;
        if (lf)
            break;
    }
    if (!vu)
        return std::nullopt;
    if (!ligne.texte.empty() && ligne.texte.back() == '\r')
        ligne.texte.pop_back();
    return ligne;
}

bool Lignes_journal::aller_a(int64_t octet) {
    if (!fichier_ || fichier_ == stdin)
        return false;
    std::clearerr(fichier_);
    if (std::fseek(fichier_, static_cast<long>(octet), SEEK_SET) != 0)
        return false;
    base_ = octet;
    lu_ = fin_ = 0;
    return true;
}
