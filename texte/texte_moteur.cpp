#include "texte_moteur.h"

#include "langue_texte.h"

#include <QRegularExpression>

namespace {

struct Traduction {
    const char* francais;
    const char* anglais;
};

// Whole texts.
constexpr Traduction fixes[] = {
    {"Fichier introuvable", "File not found"},
    {"Accès refusé", "Access denied"},
    {"Disque plein", "Disk full"},
    {"Saisie numérique incorrecte", "Invalid numeric input"},
    {"Erreur de lecture de RS232.cfg", "Error reading RS232.cfg"},
    {"Débordement de capacité en virgule flottante", "Floating point overflow"},
    {"Port série bloqué", "Serial port blocked"},
    {"Port série perdu", "Serial port lost"},
};

// Texts with a value in them: the pattern's first group is the English text's %1.
constexpr Traduction modeles[] = {
    {"^Erreur d'E/S (-?[0-9]+)$", "I/O error %1"},
    {"^'(.*)' n'est pas une valeur entière correcte$", "'%1' is not a valid integer value"},
};

} // namespace

QString texte_moteur(const QString& francais) {
    if (langue_des_textes() == Langue::francais)
        return francais;
    for (const Traduction& t : fixes) {
        if (francais == QString::fromUtf8(t.francais))
            return QString::fromUtf8(t.anglais);
    }
    for (const Traduction& m : modeles) {
        const QRegularExpressionMatch trouve =
            QRegularExpression(QString::fromUtf8(m.francais), QRegularExpression::DotMatchesEverythingOption)
                .match(francais);
        if (trouve.hasMatch())
            return QString::fromUtf8(m.anglais).arg(trouve.captured(1));
    }
    return francais;
}
