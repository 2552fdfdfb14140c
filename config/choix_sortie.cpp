#include "choix_sortie.h"

#include "choix_recepteur.h"

const std::vector<Choix_sortie>& choix_sortie() {
    static const std::vector<Choix_sortie> table{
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
    return o;
}
