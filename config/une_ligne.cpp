#include "une_ligne.h"

QString une_ligne(const QString& texte) {
    QString t;
    for (const QChar c : texte) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            t += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar('0'));
        else
            t += c;
    }
    return t;
}
