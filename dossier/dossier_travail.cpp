#include "dossier_travail.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>

bool dossier_inscriptible(const QString& chemin) {
    if (chemin.isEmpty() || !QFileInfo(chemin).isDir())
        return false;
    QTemporaryFile essai(QDir(chemin).filePath(QStringLiteral(".simu-gps-XXXXXX")));
    return essai.open(); // removed when `essai` goes
}

Choix_dossier choisir_dossier_travail(const QString& courant, const QString& repli,
                                      const std::function<bool(const QString&)>& inscriptible) {
    if (inscriptible(courant) || repli.isEmpty())
        return {courant, false};
    if (!QDir().mkpath(repli) || !inscriptible(repli))
        return {courant, false};
    return {QDir(repli).absolutePath(), true};
}

Choix_dossier entrer_dossier_travail() {
    const Choix_dossier choix = choisir_dossier_travail(
        QDir::currentPath(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
        dossier_inscriptible);
    if (choix.repli && !QDir::setCurrent(choix.chemin))
        return {QDir::currentPath(), false};
    return choix;
}
