#include "dossier_travail.h"

#include "langue_texte.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>

bool dossier_inscriptible(const QString& chemin) {
    if (chemin.isEmpty() || !QFileInfo(chemin).isDir())
        return false;
    QTemporaryFile essai(QDir(chemin).filePath(QStringLiteral(".simu-gps-XXXXXX")));
    return essai.open(); // removed when `essai` goes
}

bool dossier_exclu(const QString& chemin) {
    const QFileInfo info(chemin);
    const QString reel =
        info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    return QDir(reel).isRoot() ||
           reel == QFileInfo(QStringLiteral(SIMU_DOSSIER_PROGRAMME)).canonicalFilePath();
}

Choix_dossier choisir_dossier_travail(const QString& courant, const QString& repli,
                                      const std::function<bool(const QString&)>& inscriptible) {
    if ((!dossier_exclu(courant) && inscriptible(courant)) || repli.isEmpty())
        return {courant, false, courant};
    if (!QDir().mkpath(repli) || !inscriptible(repli))
        return {courant, false, courant};
    return {QDir(repli).absolutePath(), true, courant};
}

QString texte_repli(const Choix_dossier& choix) {
    return texte_fr_en("Dossier de travail : %1 (%2 ne peut pas servir)",
                       "Working folder: %1 (%2 cannot be used)")
        .arg(choix.chemin, choix.courant);
}

Choix_dossier entrer_dossier_travail() {
    const Choix_dossier choix = choisir_dossier_travail(
        QDir::currentPath(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
        dossier_inscriptible);
    if (choix.repli && !QDir::setCurrent(choix.chemin))
        return {QDir::currentPath(), false, QDir::currentPath()};
    return choix;
}
