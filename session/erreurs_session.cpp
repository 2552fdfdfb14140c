#include "erreurs_session.h"

#include "erreurs.h"
#include "windows1252.h"

#include <new>

QString texte_erreur_en_cours() {
    // Our own errors carry the French text the operator reads; what comes from below (the
    // library, the memory) has an English text of its own and gets a French one here.
    try {
        throw;
    } catch (const Erreur_conversion& e) {
        return depuis_windows1252(e.what());
    } catch (const Erreur_es& e) {
        return depuis_windows1252(e.what());
    } catch (const Erreur_debordement& e) {
        return depuis_windows1252(e.what());
    } catch (const std::bad_alloc&) {
        return QString::fromUtf8("Mémoire insuffisante");
    } catch (...) {
        return QStringLiteral("Erreur inattendue");
    }
}
