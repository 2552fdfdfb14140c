#include "reglages_sorties.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace {

std::optional<quint16> lire_port(const QString& texte) {
    static const QRegularExpression chiffres(QStringLiteral("^[0-9]{1,5}$"));
    if (!chiffres.match(texte).hasMatch()) {
        return {};
    }
    const int n = texte.toInt();
    return n >= 1 && n <= 65535 ? std::optional<quint16>(static_cast<quint16>(n)) : std::nullopt;
}

// "host:port" or "[v6]:port" split at the last colon; nothing when there is none.
std::optional<std::pair<QString, QString>> couper(const QString& texte) {
    if (texte.startsWith('[')) {
        const qsizetype fin = texte.indexOf(QStringLiteral("]:"));
        if (fin < 0) {
            return {};
        }
        return std::pair{texte.mid(1, fin - 1), texte.mid(fin + 2)};
    }
    const qsizetype deux_points = texte.lastIndexOf(':');
    if (deux_points < 0 || texte.indexOf(':') != deux_points) {
        return {}; // no colon, or an IPv6 address without brackets
    }
    return std::pair{texte.left(deux_points), texte.mid(deux_points + 1)};
}

bool adresse_ip(const QString& texte) {
    QHostAddress a;
    return !texte.isEmpty() && a.setAddress(texte);
}

} // namespace

std::optional<Adresse_port> lire_ecoute_tcp(const QString& texte, const QString& adresse_defaut) {
    if (const auto port = lire_port(texte)) {
        return Adresse_port{adresse_defaut, *port};
    }
    const auto morceaux = couper(texte);
    if (!morceaux || !adresse_ip(morceaux->first)) {
        return {};
    }
    const auto port = lire_port(morceaux->second);
    if (!port) {
        return {};
    }
    return Adresse_port{QHostAddress(morceaux->first).toString(), *port};
}

bool nom_d_hote_possible(const QString& texte) {
    static const QRegularExpression nom_d_hote(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9.-]*$"));
    return nom_d_hote.match(texte).hasMatch();
}

std::optional<Adresse_port> lire_destination_udp(const QString& texte) {
    const auto morceaux = couper(texte);
    if (!morceaux) {
        return {};
    }
    const auto port = lire_port(morceaux->second);
    if (!port) {
        return {};
    }
    if (adresse_ip(morceaux->first)) {
        return Adresse_port{QHostAddress(morceaux->first).toString(), *port};
    }
    if (!nom_d_hote_possible(morceaux->first)) {
        return {};
    }
    return Adresse_port{morceaux->first, *port};
}

QString ecrire_adresse_port(const QString& adresse, quint16 port) {
    return (adresse.contains(':') ? QStringLiteral("[%1]:%2") : QStringLiteral("%1:%2"))
        .arg(adresse)
        .arg(port);
}
