#include "sans_fenetre.h"

#include "execution_headless.h"

#include <QCoreApplication>

int lancer_sans_fenetre(int& argc, char** argv, const Reglages_headless& reglages) {
    QCoreApplication application(argc, argv);
    Execution_headless execution(reglages, {});
    return execution.executer();
}
