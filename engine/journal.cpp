#include "journal.h"

#include "erreurs.h"

#include <cerrno>
#include <cstdio>

#ifndef SIMU_VERSION
#define SIMU_VERSION "0"
#endif

std::string identification_programme() {
    return std::string("Simulateur GPS NMEA ") + SIMU_VERSION;
}

std::string texte_erreur_es(int code) {
    switch (code) {
    case ENOENT:
        return "Fichier introuvable";
    case EACCES:
    case EPERM:
    case EROFS:
        return "Acc\xE8s refus\xE9";
    case ENOSPC:
        return "Disque plein";
    default:
        return "Erreur d'E/S " + std::to_string(code);
    }
}

namespace {

[[noreturn]] void lever(int code) {
    throw Erreur_es(texte_erreur_es(code));
}

// Writes the line and its CR LF, then closes; the file is closed whatever happens.
void ecrire_et_fermer(std::FILE* f, const std::string& ligne) {
    errno = 0;
    const bool ecrit =
        std::fwrite(ligne.data(), 1, ligne.size(), f) == ligne.size() && std::fwrite("\r\n", 1, 2, f) == 2;
    const int code_ecriture = errno;
    // Buffered bytes reach the disk at close: a full disk often shows only there.
    errno = 0;
    const bool ferme = std::fclose(f) == 0;
    const int code_fermeture = errno;
    if (!ecrit) {
        lever(code_ecriture != 0 ? code_ecriture : EIO);
    }
    if (!ferme) {
        lever(code_fermeture != 0 ? code_fermeture : EIO);
    }
}

} // namespace

void Journal::creer() {
    errno = 0;
    std::FILE* f = std::fopen(chemin_.c_str(), "wb");
    if (f == nullptr) {
        lever(errno != 0 ? errno : EIO);
    }
    ecrire_et_fermer(f, identification_programme() + " trames_emises" + "," + "$GPGGA, $GPVTG, $GPRMC");
}

void Journal::enregistrement_fichier(const std::string& trame_courante) {
    // "r+" fails on a missing file: a log deleted during the run is reported, never re-created.
    errno = 0;
    std::FILE* f = std::fopen(chemin_.c_str(), "r+b");
    if (f == nullptr) {
        lever(errno != 0 ? errno : EIO);
    }
    errno = 0;
    if (std::fseek(f, 0, SEEK_END) != 0) {
        const int code = errno != 0 ? errno : EIO;
        std::fclose(f);
        lever(code);
    }
    ecrire_et_fermer(f, trame_courante);
}
