#include "emission.h"

void limiter_panneau(Panneau_texte& panneau) {
    if (panneau.nombre_lignes() > 500) {
        panneau.effacer();
    }
}
