// Probe: what a hostile RS232.cfg costs the port step. A 512 MiB sparse file of NUL bytes and a
// FIFO without a writer; prints the peak resident memory growth and the time of each step.
#include "comm_port_driver.h"
#include "etape_port.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

long pic_ko() {
    rusage r{};
    ::getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

void mesurer(const char* nom, const QString& chemin) {
    CommPortDriver port;
    Interface_etape_port ui;
    const long avant = pic_ko();
    QElapsedTimer chrono;
    chrono.start();
    etape_port(port, ui, chemin);
    std::printf("%-28s %8lld ms  peak RSS +%ld KiB\n", nom, static_cast<long long>(chrono.elapsed()),
                pic_ko() - avant);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QTemporaryDir dossier;
    QDir::setCurrent(dossier.path());
    const QByteArray grand = QFile::encodeName(dossier.filePath("grand.cfg"));
    const int fd = ::open(grand.constData(), O_WRONLY | O_CREAT, 0600);
    if (fd < 0 || ::ftruncate(fd, off_t{512} << 20) != 0)
        return 1;
    ::close(fd);
    const QByteArray fifo = QFile::encodeName(dossier.filePath("fifo.cfg"));
    if (::mkfifo(fifo.constData(), 0600) != 0)
        return 1;
    mesurer("512 MiB of NUL", dossier.filePath("grand.cfg"));
    mesurer("FIFO without a writer", dossier.filePath("fifo.cfg"));
    mesurer("link to /dev/zero", [&] {
        QFile::link("/dev/zero", dossier.filePath("zero.cfg"));
        return dossier.filePath("zero.cfg");
    }());
    return 0;
}
