#pragma once
// What the operator chose for the outputs besides the serial port, as plain data, with the
// text forms the command line and simu_gps.ini use.
#include <QString>

#include <optional>

// What goes before each UDP datagram's sentence: nothing, an IEC 61162-1 tag block, or the
// IEC 61162-450 header and a tag block.
enum class Blocs_udp { aucun, etiquette, iec_450 };

struct Reglages_sorties {
    bool pty = false;
    QString chemin_pty = QStringLiteral("gps-virtuel");
    bool tcp = false;
    QString adresse_tcp = QStringLiteral("127.0.0.1"); // loopback unless the operator opens it
    quint16 port_tcp = 10110;
    bool udp = false;
    QString hote_udp = QStringLiteral("127.0.0.1");
    quint16 port_udp = 10110;
    Blocs_udp blocs_udp = Blocs_udp::aucun;

    bool operator==(const Reglages_sorties&) const = default;
};

struct Adresse_port {
    QString adresse; // without brackets
    quint16 port = 0;
    bool operator==(const Adresse_port&) const = default;
};

// "[ADDR:]PORT": an IPv4 or IPv6 address (IPv6 in brackets when a port follows) and a port
// 1..65535; without an address, `adresse_defaut`. Nothing for anything else.
std::optional<Adresse_port> lire_ecoute_tcp(const QString& texte,
                                            const QString& adresse_defaut = QStringLiteral("127.0.0.1"));
// Letters, digits, dots and hyphens, not starting with a dot or a hyphen.
bool nom_d_hote_possible(const QString& texte);
// "HOST:PORT": an address or a host name, and a port 1..65535.
std::optional<Adresse_port> lire_destination_udp(const QString& texte);
// "off", "on", "450"; nothing for anything else.
std::optional<Blocs_udp> lire_blocs_udp(const QString& texte);
QString texte_blocs_udp(Blocs_udp b);
// "ADDR:PORT", "[v6]:PORT": what the two readers read back.
QString ecrire_adresse_port(const QString& adresse, quint16 port);
