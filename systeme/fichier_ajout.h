#pragma once
// The log's file: a text goes in whole or not at all. Codes are errno values, 0 when the write
// worked. POSIX systems keep it open between appends; on Windows, where a file held open hides
// its deletion until it is closed, each append opens and closes it.
#include <cstdint>
#include <string>
#include <utility>

class Fichier_ajout {
public:
    explicit Fichier_ajout(std::string chemin) : chemin_(std::move(chemin)) {}
    ~Fichier_ajout() { fermer(); }
    Fichier_ajout(Fichier_ajout&& autre) noexcept
        : chemin_(std::move(autre.chemin_)), poignee_(std::exchange(autre.poignee_, ferme)),
          identite_(autre.identite_) {}
    Fichier_ajout& operator=(Fichier_ajout&& autre) noexcept {
        if (this != &autre) {
            fermer();
            chemin_ = std::move(autre.chemin_);
            poignee_ = std::exchange(autre.poignee_, ferme);
            identite_ = autre.identite_;
        }
        return *this;
    }
    Fichier_ajout(const Fichier_ajout&) = delete;
    Fichier_ajout& operator=(const Fichier_ajout&) = delete;

    // Creates the file anew (emptied when it exists) and writes `texte` in it.
    int creer(const std::string& texte) noexcept {
        const int code = ouvrir(true);
        return code != 0 ? code : ecrire(texte);
    }

    // Appends `texte` at the end of the file the path names, never creating it. The open file is
    // written while the path still names it, with the same owner and rights; otherwise (deleted,
    // moved, replaced, its rights changed) the path is opened again, and fails as such an
    // opening does ("no such file" once the log is gone). On a failed or short write (full disk,
    // file size limit) the file is cut back to its length before the append, so that no part of
    // `texte` stays and none gets glued to the next one, and it is closed.
    int ajouter(const std::string& texte) noexcept {
        if (ouvert() && !toujours_le_journal())
            fermer();
        if (!ouvert())
            if (const int code = ouvrir(false); code != 0)
                return code;
        return ecrire(texte);
    }

    // The next append opens the path again.
    void fermer() noexcept;
    bool ouvert() const noexcept { return poignee_ != ferme; }
    const std::string& chemin() const noexcept { return chemin_; }

private:
    // What tells the file at the path from another one, and a change of who may write it.
    struct Identite {
        uint64_t volume = 0;
        uint64_t index = 0;
        uint64_t proprietaire = 0;
        uint64_t droits = 0;
        bool operator==(const Identite&) const = default;
    };
    static constexpr std::intptr_t ferme = -1;

    // Opens the path, created anew when `neuf`.
    int ouvrir(bool neuf) noexcept;
    // The path still names the open file, with the same owner and rights.
    bool toujours_le_journal() const noexcept;
    // Writes all of `texte` at the end; on failure cuts the file back to its length before and
    // closes it.
    int ecrire(const std::string& texte) noexcept;

    std::string chemin_;
    std::intptr_t poignee_ = ferme; // the system's descriptor or handle
    Identite identite_;
};

// What a failed write's code means to the operator.
enum class Nature_erreur_fichier { introuvable, acces_refuse, disque_plein, autre };
Nature_erreur_fichier nature_erreur_fichier(int code) noexcept;
