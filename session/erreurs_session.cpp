#include "erreurs_session.h"

#include "erreurs.h"
#include "langue_texte.h"
#include "texte_moteur.h"
#include "windows1252.h"

#include <new>

QString texte_erreur_en_cours() {
    // Our own errors carry a French text, shown in the language of the texts; what comes from
    // below (the library, the memory) gets a text of ours here.
    try {
        throw;
    } catch (const Erreur_conversion& e) {
        return texte_moteur(depuis_windows1252(e.what()));
    } catch (const Erreur_es& e) {
        return texte_moteur(depuis_windows1252(e.what()));
    } catch (const Erreur_debordement& e) {
        return texte_moteur(depuis_windows1252(e.what()));
    } catch (const std::bad_alloc&) {
        return texte_fr_en("Mémoire insuffisante", "Out of memory");
    } catch (...) {
        return texte_fr_en("Erreur inattendue", "Unexpected error");
    }
}
