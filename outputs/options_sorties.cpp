#include "options_sorties.h"

#include <QSettings>

namespace {

const QString defaut_tcp = QStringLiteral("127.0.0.1:10110");

} // namespace

const std::vector<Option_sortie>& options_sorties() {
    static const std::vector<Option_sortie> table{
        {"pty",
         {"CHEMIN", "PATH"},
         {"le chemin du lien vers le port série virtuel (sans valeur : gps-virtuel)",
          "the path of the link to the virtual serial port (without a value: gps-virtuel)"}},
        {"tcp",
         {"[ADRESSE:]PORT", "[ADDRESS:]PORT"},
         {"l'adresse IP et le port 1 à 65535 où le serveur TCP écoute (sans valeur : "
          "127.0.0.1:10110 ; 0.0.0.0 expose le flux au réseau)",
          "the IP address and the port 1 to 65535 the TCP server listens on (without a value: "
          "127.0.0.1:10110; 0.0.0.0 exposes the stream to the network)"}},
        {"udp",
         {"HÔTE:PORT", "HOST:PORT"},
         {"l'hôte et le port 1 à 65535 où envoyer un datagramme par trame (diffusion et "
          "multidiffusion acceptées)",
          "the host and the port 1 to 65535 to send one datagram per sentence to (broadcast and "
          "multicast accepted)"}},
    };
    return table;
}

QStringList completer_options_sorties(QStringList arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString& a = arguments[i];
        if (a == QLatin1String("--")) {
            break;
        }
        if (a == QLatin1String("--pty")) {
            a = QStringLiteral("--pty=") + Reglages_sorties{}.chemin_pty;
        } else if (a == QLatin1String("--tcp")) {
            a = QStringLiteral("--tcp=") + defaut_tcp;
        }
    }
    return arguments;
}

Reglages_sorties Sorties_demandees::sur(Reglages_sorties base) const {
    if (pty) {
        base.pty = true;
        base.chemin_pty = *pty;
    }
    if (tcp) {
        base.tcp = true;
        base.adresse_tcp = tcp->adresse;
        base.port_tcp = tcp->port;
    }
    if (udp) {
        base.udp = true;
        base.hote_udp = udp->adresse;
        base.port_udp = udp->port;
    }
    return base;
}

bool lire_option_sortie(const QString& nom, const QString& valeur, Sorties_demandees& d) {
    if (nom == QLatin1String("pty")) {
        if (valeur.isEmpty() || valeur.contains(QChar(0))) {
            return false;
        }
        d.pty = valeur;
        return true;
    }
    if (nom == QLatin1String("tcp")) {
        d.tcp = lire_ecoute_tcp(valeur);
        return d.tcp.has_value();
    }
    if (nom == QLatin1String("udp")) {
        d.udp = lire_destination_udp(valeur);
        return d.udp.has_value();
    }
    return false;
}

namespace {

const QString groupe = QStringLiteral("outputs/");

QString oui_non(bool b) {
    return b ? QStringLiteral("on") : QStringLiteral("off");
}

} // namespace

QStringList lire_sorties_ini(const QSettings& ini, Reglages_sorties& r) {
    QStringList refusees;
    const auto lire = [&](const char* cle, auto&& poser) {
        const QString c = groupe + QLatin1String(cle);
        if (!ini.contains(c)) {
            return;
        }
        const QString v = ini.value(c).toString();
        if (!poser(v)) {
            refusees << c + '=' + v;
        }
    };
    const auto booleen = [](bool& cible) {
        return [&cible](const QString& v) {
            if (v != QLatin1String("on") && v != QLatin1String("off")) {
                return false;
            }
            cible = v == QLatin1String("on");
            return true;
        };
    };
    lire("pty", booleen(r.pty));
    lire("pty_link", [&](const QString& v) {
        if (v.isEmpty() || v.contains(QChar(0))) {
            return false;
        }
        r.chemin_pty = v;
        return true;
    });
    lire("tcp", booleen(r.tcp));
    lire("tcp_listen", [&](const QString& v) {
        const auto a = lire_ecoute_tcp(v);
        if (a) {
            r.adresse_tcp = a->adresse;
            r.port_tcp = a->port;
        }
        return a.has_value();
    });
    lire("udp", booleen(r.udp));
    lire("udp_destination", [&](const QString& v) {
        const auto a = lire_destination_udp(v);
        if (a) {
            r.hote_udp = a->adresse;
            r.port_udp = a->port;
        }
        return a.has_value();
    });
    return refusees;
}

void ecrire_sorties_ini(QSettings& ini, const Reglages_sorties& r) {
    ini.setValue(groupe + QStringLiteral("pty"), oui_non(r.pty));
    ini.setValue(groupe + QStringLiteral("pty_link"), r.chemin_pty);
    ini.setValue(groupe + QStringLiteral("tcp"), oui_non(r.tcp));
    ini.setValue(groupe + QStringLiteral("tcp_listen"), ecrire_adresse_port(r.adresse_tcp, r.port_tcp));
    ini.setValue(groupe + QStringLiteral("udp"), oui_non(r.udp));
    ini.setValue(groupe + QStringLiteral("udp_destination"), ecrire_adresse_port(r.hote_udp, r.port_udp));
}
