// simu_gps.ini: any bytes read as options or as the defaults with a note; never a crash.
#include "fichier_ini.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    static QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("simu_gps.ini"));
    {
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char*>(donnees), static_cast<qint64>(taille));
    }
    const Fichier_ini ini(chemin);
    const Lecture_ini l = ini.lire();
    if (l.note.contains('\n'))
        std::abort();
    ini.enregistrer(QStringLiteral("checksum"), l.options);
    return 0;
}
