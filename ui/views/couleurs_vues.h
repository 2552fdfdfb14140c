#pragma once
// The views' colours, shared by the drawing and its tests.
#include "lecture_rafale.h"

#include <QColor>

namespace couleurs_vues {
inline const QColor fond{250, 250, 245};
inline const QColor grille{205, 205, 200};
inline const QColor texte{40, 40, 40};
inline const QColor route{200, 30, 160};
inline const QColor depart{20, 150, 40};
inline const QColor arrivee{210, 30, 30};
inline const QColor trace{30, 90, 220};
inline const QColor vraie{20, 160, 90};
inline const QColor bruitee{240, 140, 0};
inline const QColor position{0, 0, 0};

inline QColor constellation(Constellation_lue c) {
    switch (c) {
    case Constellation_lue::gps:
        return {30, 90, 220};
    case Constellation_lue::glonass:
        return {210, 30, 30};
    case Constellation_lue::galileo:
        return {20, 150, 40};
    case Constellation_lue::beidou:
        return {240, 140, 0};
    case Constellation_lue::sbas:
        return {130, 60, 180};
    case Constellation_lue::autre:
        break;
    }
    return {110, 110, 110};
}
} // namespace couleurs_vues
