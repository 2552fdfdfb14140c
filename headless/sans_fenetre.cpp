#include "sans_fenetre.h"

#include "execution_headless.h"

#include <QCoreApplication>

#include <csignal>

int lancer_sans_fenetre(int& argc, char** argv, const Reglages& reglages, Vues_headless vues) {
    // A reader gone from standard output shows as EPIPE on the write, which ends the run
    // cleanly, rather than as a signal that kills the process.
    std::signal(SIGPIPE, SIG_IGN);
    const std::unique_ptr<QCoreApplication> application =
        vues.application ? vues.application(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    Execution_headless::Dependances d;
    d.vues = std::move(vues);
    Execution_headless execution(reglages, std::move(d));
    return execution.executer();
}
