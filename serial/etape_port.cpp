#include "etape_port.h"

#include "comm_port_driver.h"
#include "langue_texte.h"

#include <QFile>

#include <cerrno>
#include <string>
#include <variant>

#include <cstdint>
#include <cstring>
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

// Line breaks in `texte`: a CR, an LF, or both together count as one.
int32_t sauts_de_ligne(std::string_view texte) {
    int32_t n = 0;
    for (size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] == '\r' || (texte[i] == '\n' && (i == 0 || texte[i - 1] != '\r'))) {
            ++n;
        }
    }
    return n;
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
    explicit Lecteur(std::string_view octets)
        : tout_(octets.substr(0, octets.find(char(fin_de_fichier)))), reste_(tout_) {}

    int32_t entier() {
        while (!reste_.empty() && static_cast<unsigned char>(reste_.front()) <= 32) {
            reste_.remove_prefix(1);
        }
        if (reste_.empty()) {
            return 0;
        }
        const int32_t ligne = 1 + sauts_de_ligne(tout_.substr(0, tout_.size() - reste_.size()));
        size_t n = 0;
        while (n < reste_.size() && n < 32 && static_cast<unsigned char>(reste_[n]) > 32) {
            ++n;
        }
        const std::string_view mot = reste_.substr(0, n);
        reste_.remove_prefix(n);
        try {
            return convertir(mot);
        } catch (const Erreur_es& e) {
            throw Erreur_cfg(e.what(), ligne);
        }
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
    std::string_view tout_;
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

// The configuration file's bytes; what is wrong with it when it is there but cannot serve.
struct Absent {};
using Lecture_cfg = std::variant<QByteArray, Absent, QString>;

QString type_de_fichier(mode_t mode) {
    if (S_ISDIR(mode))
        return texte_fr_en("c'est un dossier", "it is a folder");
    if (S_ISFIFO(mode))
        return texte_fr_en("c'est un tube nommé (FIFO)", "it is a named pipe (FIFO)");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return texte_fr_en("c'est un périphérique", "it is a device");
    return texte_fr_en("ce n'est pas un fichier ordinaire", "it is not a regular file");
}

Lecture_cfg lire_configuration(const QString& chemin_cfg) {
    // Non-blocking, so that a FIFO without a writer never holds the window in open().
    const int fd =
        ::open(QFile::encodeName(chemin_cfg).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return Absent{};
        }
        return texte_fr_en("illisible (%1)", "cannot be read (%1)")
            .arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    // Only a regular file of two short lines: a device (a link to /dev/zero), a FIFO or a
    // folder is never read, nor a huge file.
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return texte_fr_en("illisible", "cannot be read");
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return type_de_fichier(st.st_mode);
    }
    if (st.st_size > taille_max_cfg) {
        ::close(fd);
        return texte_fr_en("plus de 64 Kio", "over 64 KiB");
    }
    QByteArray contenu(taille_max_cfg + 1, Qt::Uninitialized);
    qsizetype lus = 0;
    while (lus < contenu.size()) {
        const ssize_t n = ::read(fd, contenu.data() + lus, static_cast<size_t>(contenu.size() - lus));
        if (n > 0) {
            lus += n;
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            const int code = errno;
            ::close(fd);
            return texte_fr_en("erreur de lecture (%1)", "read error (%1)")
                .arg(QString::fromLocal8Bit(std::strerror(code)));
        }
    }
    ::close(fd);
    // Grown since fstat.
    if (lus > taille_max_cfg) {
        return texte_fr_en("plus de 64 Kio", "over 64 KiB");
    }
    contenu.truncate(lus);
    return contenu;
}

QString defauts_utilises(const QString& quoi) {
    return quoi + texte_fr_en(" : paramètres par défaut utilisés", ": default settings used");
}

} // namespace

void etape_port(CommPortDriver& port, const Interface_etape_port& ui, const QString& chemin_cfg,
                const Surcharge_port& surcharge) {
    std::optional<Valeurs_cfg> lues;
    if (surcharge.port && surcharge.vitesse) {
        lues = Valeurs_cfg{*surcharge.port, *surcharge.vitesse};
    } else {
        const Lecture_cfg lu = lire_configuration(chemin_cfg);
        if (const QByteArray* contenu = std::get_if<QByteArray>(&lu)) {
            try {
                lues = lire_rs232_cfg(
                    std::string_view(contenu->constData(), static_cast<size_t>(contenu->size())));
            } catch (const Erreur_cfg& e) {
                // The other outputs go on: the settings in force, as without the file.
                appeler(ui.avertir, defauts_utilises(texte_fr_en("%1, ligne %2 : Saisie numérique incorrecte",
                                                                 "%1, line %2: invalid number")
                                                         .arg(chemin_cfg)
                                                         .arg(e.ligne())));
            }
        } else if (const QString* probleme = std::get_if<QString>(&lu)) {
            appeler(ui.avertir, defauts_utilises(chemin_cfg + texte_fr_en(" : ", ": ") + *probleme));
        } else {
            appeler(ui.avertir, QString::fromUtf8(
                                    "fichier\"RS232.cfg\" Introuvable, Utilisation parametres par défault"));
        }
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
