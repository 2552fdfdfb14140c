#include "resume_sorties.h"

#include "emetteur_udp.h"
#include "groupe_sorties.h"
#include "puits_pty.h"
#include "serveur_tcp.h"

#include <QStringList>

namespace {

// "1 client", "2 clients"; the plural the same in both languages.
QString compte(qint64 n, const QString& mot) {
    return QStringLiteral("%1 %2%3").arg(n).arg(mot).arg(n > 1 ? QStringLiteral("s") : QString());
}

} // namespace

QString resume_sorties(const Groupe_sorties& groupe, Langue langue) {
    const auto t = [langue](const char* francais, const char* anglais) {
        return en_langue(langue, francais, anglais);
    };
    const QString echec = t("en échec", "failed");
    QStringList parties;
    if (const Puits_pty* p = groupe.pty()) {
        const QString etat = !p->ouvert()            ? echec
                             : p->ecouteur_branche() ? t("écouteur branché", "listener attached")
                                                     : t("aucun écouteur", "no listener");
        parties << t("virtuel %1 (%2)", "virtual %1 (%2)").arg(p->chemin(), etat);
    }
    if (const Serveur_tcp* p = groupe.tcp()) {
        parties << QStringLiteral("%1 (%2)").arg(p->nom(),
                                                 p->ouvert() ? compte(p->clients(), "client") : echec);
    }
    if (const Emetteur_udp* p = groupe.udp()) {
        parties << QStringLiteral("%1 (%2)").arg(
            p->nom(), p->ouvert() ? compte(p->datagrammes(), t("datagramme", "datagram")) : echec);
    }
    if (parties.isEmpty()) {
        return {};
    }
    return t("Sorties : %1", "Outputs: %1").arg(parties.join(QStringLiteral(", ")));
}
