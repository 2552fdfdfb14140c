#pragma once
// What the route readers share: the refusal's form and the checks on a point.
#include <QByteArrayView>
#include <QString>

#include <optional>

// "FILE:LINE: what", or "FILE: what" without a line.
QString refus_itineraire(const QString& chemin, qint64 ligne, const QString& texte);

// A decimal number that is finite; nothing for another text (NaN and infinity included).
std::optional<double> nombre_fini(QStringView texte);
// The same of ASCII bytes.
std::optional<double> nombre_fini(QByteArrayView ascii);

// Why a latitude and a longitude are not on the globe; nothing when they are.
std::optional<QString> hors_du_globe(double lat, double lon);

// Why an altitude is refused (beyond a million metres either way); nothing when it is taken.
std::optional<QString> altitude_refusee(double alt);
