#include "etat_simulation.h"

#include "erreurs.h"
#include "format.h"

namespace {

// Bytes that end a line or that NMEA 0183 reserves: a sentence field never carries them.
bool reserve_nmea(unsigned char c) {
    return c < 0x20 || c == 0x7F || c == '$' || c == '*' || c == ',' || c == '!' || c == '\\' || c == '^' ||
           c == '~';
}

// First character of a combo text; empty stays empty, and so does a reserved character, which
// would otherwise split or end the sentence on the wire.
std::string premier_caractere(const std::string& texte) {
    if (texte.empty() || reserve_nmea(static_cast<unsigned char>(texte[0]))) {
        return {};
    }
    return texte.substr(0, 1);
}

// Whole number of a short text: an optional sign, then digits only.
int32_t entier_strict(const std::string& texte) {
    size_t i = 0;
    bool negatif = false;
    if (!texte.empty() && (texte[0] == '+' || texte[0] == '-')) {
        negatif = texte[0] == '-';
        i = 1;
    }
    if (i == texte.size() || texte.size() > 9) {
        throw Erreur_conversion("'" + texte + "' n'est pas une valeur enti\xE8re correcte");
    }
    int32_t valeur = 0;
    for (; i < texte.size(); ++i) {
        if (texte[i] < '0' || texte[i] > '9') {
            throw Erreur_conversion("'" + texte + "' n'est pas une valeur enti\xE8re correcte");
        }
        valeur = valeur * 10 + (texte[i] - '0');
    }
    return negatif ? -valeur : valeur;
}

// Characters `debut` and `debut`+1 counted from 1; shorter when the text ends before.
std::string deux_caracteres(const std::string& texte, size_t debut) {
    return debut - 1 < texte.size() ? texte.substr(debut - 1, 2) : std::string();
}

} // namespace

Textes_date Lectures_variables(Etat_simulation& etat, const Parametres_vivants& p) {
    // What is asked of the motion; what it did changes only at its next step.
    Demande_mouvement& demande = etat;
    demande.V_Horizontale = p.V_Horizontale;
    demande.V_Verticale = p.V_Verticale;
    demande.Route = p.Route;
    demande.Route_10 = p.Route_10;
    etat.Nb_sat = p.Nb_sat;
    etat.trame_valide = premier_caractere(p.texte_trame_valide);
    etat.HDOP_1 = std::to_string(p.HDOP_1);
    etat.HDOP_2 = std::to_string(p.HDOP_2);
    etat.mode_indicator = premier_caractere(p.texte_mode_indicator);
    etat.Day = p.Day;
    etat.Month = p.Month;
    etat.Year = p.Year;
    etat.Day_txt = texte_deux_chiffres(etat.Day);
    etat.Month_txt = texte_deux_chiffres(etat.Month);
    etat.Year_txt = texte_deux_chiffres(etat.Year);
    return {"DAY:" + etat.Day_txt, "Month:" + etat.Month_txt, "Year:" + etat.Year_txt};
}

int32_t Decoupage_heure(Etat_simulation& etat, const std::string& texte) {
    // The separators at positions 3 and 6 are never looked at.
    etat.Heure_hh = deux_caracteres(texte, 1);
    etat.Heure_mn = deux_caracteres(texte, 4);
    etat.Heure_ss = deux_caracteres(texte, 7);
    const int32_t heures = entier_strict(etat.Heure_hh);
    const int32_t minutes = entier_strict(etat.Heure_mn);
    const int32_t secondes = entier_strict(etat.Heure_ss);
    return heures * 3600 + minutes * 60 + secondes;
}
