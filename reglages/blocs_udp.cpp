#include "reglages_sorties.h"

std::optional<Blocs_udp> lire_blocs_udp(const QString& texte) {
    if (texte == QLatin1String("off"))
        return Blocs_udp::aucun;
    if (texte == QLatin1String("on"))
        return Blocs_udp::etiquette;
    if (texte == QLatin1String("450"))
        return Blocs_udp::iec_450;
    return std::nullopt;
}

QString texte_blocs_udp(Blocs_udp b) {
    switch (b) {
    case Blocs_udp::aucun:
        break;
    case Blocs_udp::etiquette:
        return QStringLiteral("on");
    case Blocs_udp::iec_450:
        return QStringLiteral("450");
    }
    return QStringLiteral("off");
}
