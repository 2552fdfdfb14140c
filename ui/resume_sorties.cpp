#include "resume_sorties.h"

#include "groupe_sorties.h"

#include <QStringList>

QString resume_sorties(const Groupe_sorties& groupe, Langue langue) {
    QStringList parties;
    for (const Puits* p : groupe.presents()) {
        parties << p->resume(langue);
    }
    if (parties.isEmpty()) {
        return {};
    }
    return en_langue(langue, "Sorties : %1", "Outputs: %1").arg(parties.join(QStringLiteral(", ")));
}
