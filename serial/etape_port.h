#pragma once
#include "erreurs.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

class CommPortDriver;

// The two values of RS232.cfg, read by the formatted-input rules.
struct Valeurs_cfg {
    int32_t port = 0;
    int32_t vitesse = 0;
};

// An invalid number of RS232.cfg, with the line it stands on (from 1).
class Erreur_cfg : public Erreur_es {
public:
    Erreur_cfg(const std::string& texte, int32_t ligne) : Erreur_es(texte), ligne_(ligne) {}
    int32_t ligne() const { return ligne_; }

private:
    int32_t ligne_;
};

// Throws Erreur_cfg("Saisie numérique incorrecte") on an invalid number.
Valeurs_cfg lire_rs232_cfg(std::string_view octets);

// What the port step shows; the window fills these in.
struct Interface_etape_port {
    std::function<void(const QString&)> avertir; // modal warning box
    std::function<void(const QString&)> label23; // Label23 caption
    std::function<void(const QString&)> statut;  // status bar text
    std::function<void()> bip;
    std::function<void()> focus_tx; // keyboard focus to TxMemo
};

// Values given for this run in place of the file's; the file is not written. With both given
// the file is not read at all.
struct Surcharge_port {
    std::optional<int32_t> port;    // 1..4
    std::optional<int32_t> vitesse; // 4800 or 9600
};

// Reads the configuration file, applies it, connects and reports. A file that is there but
// cannot serve (not a regular file, too large, unreadable, an invalid number) is named in the
// warning with what is wrong, and the settings in force are used, as without the file.
void etape_port(CommPortDriver& port, const Interface_etape_port& ui, const QString& chemin_cfg = "RS232.cfg",
                const Surcharge_port& surcharge = {});
