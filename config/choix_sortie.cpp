#include "choix_sortie.h"

#include "choix_recepteur.h"

namespace {

// The standard receiver: NMEA checksum, UTC, today's date, the ellipsoid; unticked, those go back
// to their defaults. First in the table, so that the options after it, read from the file or the
// command line, win over what it implies.
void poser_standard(Options_sortie& o, bool standard) {
    o.standard = standard;
    o.somme = standard ? Somme_controle::NMEA : Somme_controle::CS;
    o.heure_utc = standard;
    o.date_du_jour = standard;
    o.mouvement = standard ? Mouvement::ellipsoide : Mouvement::plat;
}

} // namespace

const std::vector<Choix_sortie>& choix_sortie() {
    static const std::vector<Choix_sortie> table{
        // A flag on the command line (--standard), declared with its own texts.
        {"standard",
         {"off", "on"},
         {nullptr, nullptr},
         [](const Options_sortie& o) -> qsizetype { return o.standard ? 1 : 0; },
         [](Options_sortie& o, qsizetype i) { poser_standard(o, i == 1); }},
        {"checksum",
         {"cs", "nmea"},
         {"somme de contrôle : cs (le texte *CS) ou nmea (deux chiffres hexadécimaux)",
          "checksum: cs (the text *CS) or nmea (two hexadecimal digits)"},
         [](const Options_sortie& o) -> qsizetype { return o.somme == Somme_controle::NMEA ? 1 : 0; },
         [](Options_sortie& o, qsizetype i) {
             o.somme = i == 1 ? Somme_controle::NMEA : Somme_controle::CS;
         }},
        {"time",
         {"local", "utc"},
         {"heure des trames : local ou utc", "time of the sentences: local or utc"},
         [](const Options_sortie& o) -> qsizetype { return o.heure_utc ? 1 : 0; },
         [](Options_sortie& o, qsizetype i) { o.heure_utc = i == 1; }},
        {"date",
         {"fields", "today"},
         {"date des trames : fields (les champs jour, mois, année) ou today",
          "date of the sentences: fields (the day, month, year fields) or today"},
         [](const Options_sortie& o) -> qsizetype { return o.date_du_jour ? 1 : 0; },
         [](Options_sortie& o, qsizetype i) { o.date_du_jour = i == 1; }},
        // Its help is declared with its own texts.
        {"motion",
         {"flat", "ellipsoid"},
         {nullptr, nullptr},
         [](const Options_sortie& o) -> qsizetype { return o.mouvement == Mouvement::ellipsoide ? 1 : 0; },
         [](Options_sortie& o, qsizetype i) {
             o.mouvement = i == 1 ? Mouvement::ellipsoide : Mouvement::plat;
         }},
    };
    return table;
}

const Choix_sortie* trouver_choix(const QString& nom) {
    for (const Choix_sortie& c : choix_sortie()) {
        if (c.nom == nom)
            return &c;
    }
    return nullptr;
}

Options_sortie options_de_la_seance(const Options_sortie& ini, const Reglages& ligne) {
    Options_sortie o = ini;
    for (const Choix_sortie& c : choix_sortie()) {
        if (ligne.imposees.contains(c.nom))
            c.poser(o, c.lire(ligne.options));
    }
    for (const Choix_recepteur& c : choix_recepteur()) {
        if (ligne.imposees.contains(c.nom))
            c.poser(o, c.texte(ligne.options));
    }
    if (ligne.trames_imposees)
        o.trames = ligne.options.trames;
    // Given on the command line only.
    o.variation_dixiemes = ligne.options.variation_dixiemes;
    return o;
}
