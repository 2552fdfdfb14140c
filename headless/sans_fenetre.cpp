#include "sans_fenetre.h"

#include "execution_headless.h"

#include <QCoreApplication>

#include <csignal>

int lancer_sans_fenetre(int& argc, char** argv, const Reglages& reglages) {
    // A reader gone from standard output shows as EPIPE on the write, which ends the run
    // cleanly, rather than as a signal that kills the process.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication application(argc, argv);
    Execution_headless execution(reglages, {});
    return execution.executer();
}
