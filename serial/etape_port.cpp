#include "etape_port.h"

#include "comm_port_driver.h"
#include "erreurs.h"

#include <QFile>

#include <cerrno>

#include <cstdint>
#include <limits>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr unsigned char fin_de_fichier = 26;
// Two short lines; a huge file is never read whole.
constexpr qsizetype taille_max_cfg = 64 * 1024;

[[noreturn]] void saisie_incorrecte() {
    throw Erreur_es("Saisie num\xE9rique incorrecte");
}

std::optional<int> valeur_chiffre(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9') {
        v = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
        v = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
        v = c - 'A' + 10;
    }
    if (v < 0) {
        return std::nullopt;
    }
    return v;
}

// "+12", "-7", "$1F": decimal within the signed 32-bit range, hexadecimal as a 32-bit pattern.
int32_t convertir(std::string_view texte) {
    if (!texte.empty() && texte.front() == '$') {
        texte.remove_prefix(1);
        if (texte.empty()) {
            saisie_incorrecte();
        }
        uint64_t v = 0;
        for (const char c : texte) {
            const auto chiffre = valeur_chiffre(c, 16);
            if (!chiffre) {
                saisie_incorrecte();
            }
            v = v * 16 + static_cast<uint64_t>(*chiffre);
            if (v > std::numeric_limits<uint32_t>::max()) {
                saisie_incorrecte();
            }
        }
        return static_cast<int32_t>(static_cast<uint32_t>(v));
    }
    bool negatif = false;
    if (!texte.empty() && (texte.front() == '+' || texte.front() == '-')) {
        negatif = texte.front() == '-';
        texte.remove_prefix(1);
    }
    if (texte.empty()) {
        saisie_incorrecte();
    }
    const int64_t limite = negatif ? int64_t{1} << 31 : (int64_t{1} << 31) - 1;
    int64_t v = 0;
    for (const char c : texte) {
        const auto chiffre = valeur_chiffre(c, 10);
        if (!chiffre) {
            saisie_incorrecte();
        }
        v = v * 10 + *chiffre;
        if (v > limite) {
            saisie_incorrecte();
        }
    }
    return static_cast<int32_t>(negatif ? -v : v);
}

class Lecteur {
public:
    // Nothing past an end-of-file byte is ever read.
    explicit Lecteur(std::string_view octets) : reste_(octets.substr(0, octets.find(char(fin_de_fichier)))) {}

    int32_t entier() {
        while (!reste_.empty() && static_cast<unsigned char>(reste_.front()) <= 32) {
            reste_.remove_prefix(1);
        }
        if (reste_.empty()) {
            return 0;
        }
        size_t n = 0;
        while (n < reste_.size() && n < 32 && static_cast<unsigned char>(reste_[n]) > 32) {
            ++n;
        }
        const std::string_view mot = reste_.substr(0, n);
        reste_.remove_prefix(n);
        return convertir(mot);
    }

    // Up to and including the next CR, and one LF right after it.
    void fin_de_ligne() {
        const size_t cr = reste_.find('\r');
        if (cr == std::string_view::npos) {
            reste_ = {};
            return;
        }
        reste_.remove_prefix(cr + 1);
        if (!reste_.empty() && reste_.front() == '\n') {
            reste_.remove_prefix(1);
        }
    }

private:
    std::string_view reste_;
};

void appeler(const std::function<void()>& f) {
    if (f) {
        f();
    }
}

void appeler(const std::function<void(const QString&)>& f, const QString& texte) {
    if (f) {
        f(texte);
    }
}

} // namespace

Valeurs_cfg lire_rs232_cfg(std::string_view octets) {
    Lecteur lecteur(octets);
    Valeurs_cfg v;
    v.port = lecteur.entier();
    lecteur.fin_de_ligne();
    v.vitesse = lecteur.entier();
    lecteur.fin_de_ligne();
    return v;
}

namespace {

// The configuration file's first bytes; nothing when it is not a regular file that opens.
std::optional<QByteArray> lire_configuration(const QString& chemin_cfg) {
    // Non-blocking, so that a FIFO without a writer never holds the window in open().
    const int fd =
        ::open(QFile::encodeName(chemin_cfg).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    // Only a regular file: a device (a link to /dev/zero), a FIFO or a folder counts as missing.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray contenu(taille_max_cfg, Qt::Uninitialized);
    qsizetype lus = 0;
    while (lus < contenu.size()) {
        const ssize_t n = ::read(fd, contenu.data() + lus, static_cast<size_t>(contenu.size() - lus));
        if (n > 0) {
            lus += n;
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            ::close(fd);
            throw Erreur_es("Erreur de lecture de RS232.cfg");
        }
    }
    ::close(fd);
    contenu.truncate(lus);
    return contenu;
}

} // namespace

void etape_port(CommPortDriver& port, const Interface_etape_port& ui, const QString& chemin_cfg,
                const Surcharge_port& surcharge) {
    std::optional<Valeurs_cfg> lues;
    if (surcharge.port && surcharge.vitesse) {
        lues = Valeurs_cfg{*surcharge.port, *surcharge.vitesse};
    } else if (const std::optional<QByteArray> lu = lire_configuration(chemin_cfg)) {
        const QByteArray& contenu = *lu;
        lues = lire_rs232_cfg(std::string_view(contenu.constData(), static_cast<size_t>(contenu.size())));
    } else {
        appeler(ui.avertir,
                QString::fromUtf8("fichier\"RS232.cfg\" Introuvable, Utilisation parametres par défault"));
    }
    if (lues) {
        Valeurs_cfg v = *lues;
        v.port = surcharge.port.value_or(v.port);
        v.vitesse = surcharge.vitesse.value_or(v.vitesse);
        if (v.port >= 1 && v.port <= 4) {
            port.setComPort(v.port);
        }
        if (v.vitesse == 4800 || v.vitesse == 9600) {
            port.setComPortSpeed(v.vitesse);
        }
        appeler(ui.label23, QStringLiteral("COM") + QString::number(v.port) + QStringLiteral("  ") +
                                QString::number(v.vitesse));
    } else {
        // Without the file, a value given for this run still applies.
        if (surcharge.port) {
            port.setComPort(*surcharge.port);
        }
        if (surcharge.vitesse) {
            port.setComPortSpeed(*surcharge.vitesse);
        }
    }
    if (port.Connect()) {
        appeler(ui.statut, QString::fromUtf8("Port série ouvert"));
        appeler(ui.focus_tx);
    } else {
        appeler(ui.statut, QStringLiteral("Erreur: ne peut se connecter. Verifier config port"));
        appeler(ui.bip);
    }
}
