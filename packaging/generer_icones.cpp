// Writes the program's icon into a hicolor tree: <folder>/<n>x<n>/apps/<name>.png for each size
// given. Enlarged pixel by pixel, so the 16-colour picture stays crisp at every size.
#include "dessin_icone.h"

#include <QDir>
#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <folder> <name> <size>...\n", argv[0]);
        return 2;
    }
    for (int i = 3; i < argc; ++i) {
        const int cote = std::atoi(argv[i]);
        const QString dossier = QString("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(cote);
        const QString fichier = dossier + "/" + QString::fromLocal8Bit(argv[2]) + ".png";
        const QImage image = cote > 0 ? dessin_icone(cote) : QImage();
        if (cote <= 0 || !QDir().mkpath(dossier) || !image.save(fichier, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(fichier));
            return 1;
        }
    }
    return 0;
}
