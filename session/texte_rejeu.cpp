#include "texte_rejeu.h"

#include "langue_texte.h"

QString texte_refus_rejeu(Refus_journal refus, const QString& chemin) {
    QString raison;
    switch (refus) {
    case Refus_journal::aucun:
        return {};
    case Refus_journal::absent:
        raison = texte_fr_en("fichier introuvable", "no such file");
        break;
    case Refus_journal::dossier:
        raison = texte_fr_en("c'est un dossier", "it is a folder");
        break;
    case Refus_journal::pas_un_fichier:
        raison = texte_fr_en("ce n'est pas un fichier ordinaire (l'entrée standard se lit par -)",
                             "not a regular file (standard input is read with -)");
        break;
    case Refus_journal::trop_gros:
        raison = texte_fr_en("plus de 1 Gio, refusé", "over 1 GiB, refused");
        break;
    case Refus_journal::journal_de_la_seance:
        raison = texte_fr_en("c'est le journal que cette séance écrit : à copier d'abord, ou --log=AUTRE",
                             "it is the log this run writes: copy it first, or --log=OTHER");
        break;
    case Refus_journal::illisible:
        raison = texte_fr_en("lecture impossible", "cannot be read");
        break;
    }
    return texte_fr_en("Rejeu : %1 : %2", "Replay: %1: %2").arg(chemin, raison);
}

QString texte_heure_rejeu(std::optional<int64_t> heure_ms) {
    if (!heure_ms)
        return QStringLiteral("--:--:--");
    const int64_t s = *heure_ms / 1000;
    return QStringLiteral("%1:%2:%3.%4")
        .arg(s / 3600, 2, 10, QChar('0'))
        .arg(s / 60 % 60, 2, 10, QChar('0'))
        .arg(s % 60, 2, 10, QChar('0'))
        .arg(*heure_ms % 1000 / 10, 2, 10, QChar('0'));
}

QString texte_fin_rejeu(const QString& chemin, uint64_t trames, uint64_t ignorees) {
    if (trames == 0)
        return texte_fr_en("Rejeu : %1 : aucune trame trouvée, %2 ligne(s) ignorée(s)",
                           "Replay: %1: no sentence found, %2 line(s) skipped")
            .arg(chemin)
            .arg(ignorees);
    return texte_fr_en("Rejeu : %1 : %2 trame(s) lue(s), %3 ligne(s) ignorée(s)",
                       "Replay: %1: %2 sentence(s) read, %3 line(s) skipped")
        .arg(chemin)
        .arg(trames)
        .arg(ignorees);
}
