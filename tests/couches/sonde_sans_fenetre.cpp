// The program without its window: the headless run over the command line, linked from the
// headless layers alone, so that the layer test can read which libraries that run loads.
#include "ligne_commande.h"
#include "sans_fenetre.h"

#include <QStringList>

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const Resultat_ligne ligne = analyser_ligne_commande(arguments);
    if (ligne.issue != Resultat_ligne::Issue::lancer)
        return code_refus;
    return lancer_sans_fenetre(argc, argv, ligne.reglages);
}
