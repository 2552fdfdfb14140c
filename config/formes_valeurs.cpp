#include "formes_valeurs.h"

#include <QRegularExpression>

std::optional<Position_dms> lire_position(const QString& v, int32_t degres_max, char positif, char negatif) {
    static const QRegularExpression forme(
        QStringLiteral("^([0-9]{1,3}):([0-9]{1,2}):([0-9]{1,2})\\.([0-9]{2})([A-Z])$"));
    const QRegularExpressionMatch m = forme.match(v);
    if (!m.hasMatch())
        return {};
    Position_dms p;
    p.degres = m.captured(1).toInt();
    p.minutes = m.captured(2).toInt();
    p.secondes = m.captured(3).toInt();
    p.s100 = m.captured(4).toInt();
    p.hemisphere = static_cast<char>(m.captured(5).at(0).unicode());
    if (p.degres > degres_max || p.minutes > 59 || p.secondes > 59 ||
        (p.hemisphere != positif && p.hemisphere != negatif))
        return {};
    return p;
}

std::optional<Cap> lire_cap(const QString& v) {
    static const QRegularExpression forme(QStringLiteral("^([0-9]{1,3})(?:\\.([0-9]))?$"));
    const QRegularExpressionMatch m = forme.match(v);
    if (!m.hasMatch() || m.captured(1).toInt() > 359)
        return {};
    return Cap{m.captured(1).toInt(), m.captured(2).isEmpty() ? 0 : m.captured(2).toInt() * 10};
}

std::optional<int32_t> lire_variation(const QString& v) {
    static const QRegularExpression forme(QStringLiteral("^([0-9]{1,3})(?:\\.([0-9]))?([EW])$"));
    const QRegularExpressionMatch m = forme.match(v);
    const int32_t dixiemes = m.captured(1).toInt() * 10 + m.captured(2).toInt();
    if (!m.hasMatch() || dixiemes > 1800)
        return {};
    return m.captured(3) == QLatin1String("W") ? -dixiemes : dixiemes;
}

QString texte_variation(const std::optional<int32_t>& dixiemes) {
    if (!dixiemes)
        return {};
    const int32_t d = *dixiemes < 0 ? -*dixiemes : *dixiemes;
    return QStringLiteral("%1.%2%3").arg(d / 10).arg(d % 10).arg(*dixiemes < 0 ? 'W' : 'E');
}

std::optional<int64_t> lire_duree_ms(const QString& v) {
    static const QRegularExpression forme(QStringLiteral("^([0-9]{1,7})(?:\\.([0-9]{1,3}))?$"));
    const QRegularExpressionMatch m = forme.match(v);
    const int64_t ms =
        m.hasMatch() ? m.captured(1).toLongLong() * 1000 + m.captured(2).leftJustified(3, '0').toLongLong()
                     : 0;
    if (ms < 1 || ms > 2'000'000'000)
        return {};
    return ms;
}

std::optional<int32_t> lire_entier_signe(const QString& v, int32_t min, int32_t max) {
    static const QRegularExpression forme(QStringLiteral("^-?[0-9]{1,9}$"));
    if (!forme.match(v).hasMatch() || v.toInt() < min || v.toInt() > max)
        return {};
    return v.toInt();
}

std::optional<int32_t> lire_entier_naturel(const QString& v, int32_t min, int32_t max) {
    static const QRegularExpression forme(QStringLiteral("^[0-9]{1,9}$"));
    if (!forme.match(v).hasMatch() || v.toInt() < min || v.toInt() > max)
        return {};
    return v.toInt();
}
