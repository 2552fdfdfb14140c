#include "puits.h"

QString compte_resume(qint64 n, const QString& mot) {
    return QStringLiteral("%1 %2%3").arg(n).arg(mot).arg(n > 1 ? QStringLiteral("s") : QString());
}

#include "moc_puits.cpp"
