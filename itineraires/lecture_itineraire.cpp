#include "lecture_itineraire.h"

#include "langue_texte.h"
#include "lecture_gpx_tranches.h"
#include "refus_itineraire.h"

#include <QFile>
#include <QFileInfo>

namespace {

// GPX by its name, else by its first character: a '<' (after a BOM and blanks) is XML.
bool est_gpx(const QString& chemin, const QByteArray& debut) {
    const QByteArray& octets = debut;
    const QString suffixe = QFileInfo(chemin).suffix().toLower();
    if (suffixe == QLatin1String("gpx") || suffixe == QLatin1String("xml"))
        return true;
    if (suffixe == QLatin1String("csv") || suffixe == QLatin1String("txt"))
        return false;
    qsizetype i = octets.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < octets.size() &&
           (octets[i] == ' ' || octets[i] == '\t' || octets[i] == '\r' || octets[i] == '\n'))
        ++i;
    return i < octets.size() && octets[i] == '<';
}

} // namespace

Lecture_itineraire lire_itineraire(const QString& chemin, const Demande_itineraire& demande) {
    const QFileInfo info(chemin);
    const auto refus = [&chemin](const QString& texte) {
        return Lecture_itineraire{std::nullopt, refus_itineraire(chemin, 0, texte)};
    };
    if (!info.exists())
        return refus(texte_fr_en("fichier introuvable", "no such file"));
    if (info.isDir())
        return refus(texte_fr_en("c'est un dossier", "is a folder"));
    // A FIFO or a device (/dev/zero) would be read without end.
    if (!info.isFile())
        return refus(texte_fr_en("pas un fichier ordinaire", "not a regular file"));
    if (info.size() > taille_max_itineraire)
        return refus(texte_fr_en("plus de 256 Mio", "over 256 MiB"));
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return refus(fichier.errorString());
    const bool gpx = est_gpx(chemin, fichier.peek(4096));
    if (!gpx && demande.temps_exiges) {
        return refus(texte_fr_en("un CSV n'a pas d'heures : --route-timing=times veut une trace GPX datée",
                                 "a CSV has no times: --route-timing=times needs a GPX track with <time>"));
    }
    Lecture_itineraire lu;
    if (gpx) {
        // Streamed from the file: its bytes are never all in memory. A long one by parts at once.
        if (auto par_tranches = lire_gpx_en_tranches(chemin, info.size(), demande))
            lu = std::move(*par_tranches);
        else
            lu = lire_gpx(fichier, chemin, demande);
    } else {
        const QByteArray octets = fichier.read(taille_max_itineraire + 1);
        if (octets.size() > taille_max_itineraire)
            return refus(texte_fr_en("plus de 256 Mio", "over 256 MiB"));
        lu = lire_csv(octets, chemin);
    }
    if (lu.itineraire && lu.itineraire->nom.isEmpty())
        lu.itineraire->nom = info.completeBaseName();
    return lu;
}
