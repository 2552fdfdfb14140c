#pragma once
// A fresh folder of its own under the system's temporary folder, removed with all it holds when
// the object goes: after a failed assertion too, since the fixture is destroyed all the same.
// Standard library only, for the engine's tests.
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

class Dossier_temporaire {
public:
    explicit Dossier_temporaire(const std::string& prefixe = "simu") {
#ifdef _WIN32
        // No mkdtemp: a random name, taken only if no folder has it yet.
        std::random_device alea;
        for (int essai = 0; chemin_.empty(); ++essai) {
            const auto candidat =
                std::filesystem::temp_directory_path() / (prefixe + "-" + std::to_string(alea()));
            if (std::filesystem::create_directory(candidat))
                chemin_ = candidat;
            else if (essai > 100)
                throw std::system_error(EEXIST, std::generic_category(), candidat.string());
        }
#else
        std::string modele = (std::filesystem::temp_directory_path() / (prefixe + "-XXXXXX")).string();
        if (::mkdtemp(modele.data()) == nullptr) {
            throw std::system_error(errno, std::generic_category(), modele);
        }
        chemin_ = modele;
#endif
    }
    ~Dossier_temporaire() {
        std::error_code ignore;
        std::filesystem::remove_all(chemin_, ignore);
    }
    Dossier_temporaire(const Dossier_temporaire&) = delete;
    Dossier_temporaire& operator=(const Dossier_temporaire&) = delete;

    const std::filesystem::path& chemin() const {
        return chemin_;
    }
    std::filesystem::path operator/(const std::filesystem::path& nom) const {
        return chemin_ / nom;
    }

private:
    std::filesystem::path chemin_;
};
