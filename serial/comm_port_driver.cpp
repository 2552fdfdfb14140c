#include "comm_port_driver.h"

#include "console.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSerialPort>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <set>
#include <utility>

#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int taille_file = 2048;     // input and output queue, bytes
constexpr int delai_sondage_ms = 50;  // receive polling
constexpr int delai_sortie_ms = 4000; // send gives up after this long without progress
constexpr int attente_octets_ms = 1;  // a read waits this long for more bytes
constexpr int pause_envoi_ms = 5;     // between two attempts while the output is full

// Devices held by this process. Root passes TIOCEXCL and Qt's lock file is per name, so a
// second component on the same device (maybe through another link) is refused here.
std::mutex verrou_tenus;
std::set<QString> peripheriques_tenus;

bool reserver(const QString& chemin) {
    std::lock_guard garde(verrou_tenus);
    return peripheriques_tenus.insert(chemin).second;
}

void liberer(const QString& chemin) {
    std::lock_guard garde(verrou_tenus);
    peripheriques_tenus.erase(chemin);
}

bool en_erreur(short revents) {
    return (revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

} // namespace

// QSerialPort opens, locks and configures the device. Reads and writes go straight to its
// descriptor: Qt reports EAGAIN on write as a resource error (and may close the port), and
// a hung-up tty makes its read notifier fire without end. Its notifier is therefore
// switched off and the descriptor is polled by our own 50 ms timer.
class CommPortDriver::Impl {
public:
    int numero = 1;
    int vitesse = 4800;
    QSerialPort port;
    QTimer sondage;
    QTimer vidange;       // while the reserve holds bytes
    QByteArray reserve;   // deposited, not yet written
    QString tenu;         // canonical path of the open device
    bool perdu = false;   // the device vanished while open
    bool retenue = false; // a send gave up on a full output queue
    QString consoles = QStringLiteral("/proc/consoles");

    bool ouvert() const { return port.isOpen(); }
    int fd() const { return static_cast<int>(port.handle()); }

    void appliquer_ligne() {
        port.setBaudRate(vitesse);
        port.setDataBits(QSerialPort::Data8);
        port.setParity(QSerialPort::NoParity);
        port.setStopBits(QSerialPort::TwoStop);
        port.setFlowControl(QSerialPort::NoFlowControl);
    }

    void vider() {
        reserve.clear();
        vidange.stop();
        if (ouvert()) {
            ::tcflush(fd(), TCIOFLUSH);
        }
    }

    void marquer_perdu() {
        perdu = true;
        sondage.stop();
        vidange.stop();
        reserve.clear();
    }

    void fermer() {
        sondage.stop();
        vidange.stop();
        reserve.clear();
        if (ouvert()) {
            port.close();
        }
        if (!tenu.isEmpty()) {
            liberer(tenu);
            tenu.clear();
        }
        perdu = false;
        retenue = false;
    }

    int octets_en_attente_sortie() const {
        int n = 0;
        if (::ioctl(fd(), TIOCOUTQ, &n) != 0) {
            return 0;
        }
        return n;
    }

    QByteArray lire() {
        QByteArray recu(taille_file, Qt::Uninitialized);
        int total = 0;
        pollfd p{fd(), POLLIN, 0};
        if (::poll(&p, 1, 0) < 0) {
            return {};
        }
        bool raccroche = en_erreur(p.revents);
        while (total < taille_file) {
            const ssize_t n = ::read(fd(), recu.data() + total, static_cast<size_t>(taille_file - total));
            if (n > 0) {
                total += static_cast<int>(n);
                continue;
            }
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                marquer_perdu();
                break;
            }
            // Nothing more for now: once bytes came, wait a moment for the rest of a burst.
            if (total == 0 || raccroche) {
                break;
            }
            p = pollfd{fd(), POLLIN, 0};
            if (::poll(&p, 1, attente_octets_ms) <= 0 || (p.revents & POLLIN) == 0) {
                break;
            }
            // A line hung up meanwhile polls readable yet reads nothing, for ever.
            if (en_erreur(p.revents)) {
                raccroche = true;
                break;
            }
        }
        if (raccroche) {
            marquer_perdu();
        }
        recu.truncate(total);
        return recu;
    }

    // Writes what the line takes now, without waiting; false when the device is gone.
    bool ecrire_sans_attendre(const char* octets, qsizetype nombre, qsizetype& ecrits) {
        ecrits = 0;
        while (ecrits < nombre) {
            const int place = taille_file - octets_en_attente_sortie();
            if (place <= 0) {
                return true;
            }
            const auto morceau = static_cast<size_t>(std::min<qsizetype>(place, nombre - ecrits));
            const ssize_t n = ::write(fd(), octets + ecrits, morceau);
            if (n > 0) {
                ecrits += n;
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                marquer_perdu();
                return false;
            } else {
                return true;
            }
        }
        return true;
    }

    void pousser_reserve() {
        qsizetype ecrits = 0;
        if (!ecrire_sans_attendre(reserve.constData(), reserve.size(), ecrits)) {
            return;
        }
        reserve.remove(0, ecrits);
        if (reserve.isEmpty()) {
            vidange.stop();
        } else if (!vidange.isActive()) {
            vidange.start();
        }
    }

    int32_t deposer(const char* octets, int32_t nombre) {
        if (!reserve.isEmpty()) {
            pousser_reserve();
        }
        if (!reserve.isEmpty()) {
            reserve.append(octets, nombre);
            return nombre;
        }
        qsizetype ecrits = 0;
        if (!ecrire_sans_attendre(octets, nombre, ecrits)) {
            return static_cast<int32_t>(-ecrits);
        }
        if (ecrits < nombre) {
            reserve.append(octets + ecrits, nombre - ecrits);
            vidange.start();
        }
        return nombre;
    }

    int32_t envoyer(const char* octets, int32_t nombre) {
        using horloge = std::chrono::steady_clock;
        int32_t ecrits = 0;
        auto derniere_avancee = horloge::now();
        while (ecrits < nombre) {
            const int place = taille_file - octets_en_attente_sortie();
            if (place > 0) {
                const size_t morceau = static_cast<size_t>(std::min(place, nombre - ecrits));
                const ssize_t n = ::write(fd(), octets + ecrits, morceau);
                if (n > 0) {
                    ecrits += static_cast<int32_t>(n);
                    derniere_avancee = horloge::now();
                    continue;
                }
                if (n < 0 && errno == EINTR) {
                    continue;
                }
                if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                    // A device that is gone fails at once instead of waiting on every send.
                    marquer_perdu();
                    return -ecrits;
                }
            }
            const auto ecoule =
                std::chrono::duration_cast<std::chrono::milliseconds>(horloge::now() - derniere_avancee);
            if (ecoule.count() > delai_sortie_ms) {
                retenue = true;
                return -ecrits;
            }
            // Sleeps unless the line hangs up; POLLOUT is not asked for, as a tty may report
            // room while the queue is still over its limit.
            pollfd p{fd(), 0, 0};
            if (::poll(&p, 1, pause_envoi_ms) > 0 && en_erreur(p.revents)) {
                marquer_perdu();
                return -ecrits;
            }
        }
        return ecrits;
    }
};

CommPortDriver::CommPortDriver(QObject* parent) : QObject(parent), d_(new Impl) {
    d_->sondage.setInterval(delai_sondage_ms);
    d_->vidange.setInterval(pause_envoi_ms);
    connect(&d_->vidange, &QTimer::timeout, this, [this] {
        if (d_->ouvert() && !d_->perdu) {
            d_->pousser_reserve();
        } else {
            d_->vidange.stop();
        }
    });
    connect(&d_->sondage, &QTimer::timeout, this, [this] {
        if (!d_->ouvert() || d_->perdu) {
            return;
        }
        const QByteArray recu = d_->lire();
        if (!recu.isEmpty()) {
            emit OnReceiveData(recu);
        }
    });
}

CommPortDriver::~CommPortDriver() {
    d_->fermer();
    delete d_;
}

void CommPortDriver::setComPort(int numero) {
    if (numero >= 1 && numero <= 4 && !d_->ouvert()) {
        d_->numero = numero;
    }
}

int CommPortDriver::comPort() const {
    return d_->numero;
}

void CommPortDriver::setComPortSpeed(int baud) {
    if (baud != 4800 && baud != 9600) {
        return;
    }
    d_->vitesse = baud;
    if (d_->ouvert() && !d_->perdu) {
        d_->appliquer_ligne();
        d_->vider();
    }
}

int CommPortDriver::comPortSpeed() const {
    return d_->vitesse;
}

bool CommPortDriver::Connect() {
    if (d_->ouvert()) {
        if (!d_->perdu) {
            return true;
        }
        // The device went away (adapter unplugged): try it afresh rather than report a dead
        // port as open.
        d_->fermer();
    }
    const QString canonique = QFileInfo(chemin_peripherique(d_->numero)).canonicalFilePath();
    if (canonique.isEmpty()) {
        return false;
    }
    // The fallback /dev/ttyS0 is often the kernel console: never open, set or write one.
    struct stat st {};
    if (::stat(QFile::encodeName(canonique).constData(), &st) != 0 ||
        (S_ISCHR(st.st_mode) &&
         (est_console(st.st_rdev, d_->consoles) || est_multiplexeur_pty(st.st_rdev, canonique)))) {
        return false;
    }
    if (!reserver(canonique)) {
        return false;
    }
    d_->port.setPortName(canonique);
    d_->appliquer_ligne();
    if (!d_->port.open(QIODevice::ReadWrite)) {
        liberer(canonique);
        return false;
    }
    d_->tenu = canonique;
    // Root passes TIOCEXCL: an advisory lock also keeps out other programs that take one.
    if (::flock(d_->fd(), LOCK_EX | LOCK_NB) != 0) {
        d_->fermer();
        return false;
    }
    for (QSocketNotifier* n : d_->port.findChildren<QSocketNotifier*>()) {
        n->setEnabled(false);
    }
    // The modem lines do not exist on a pseudo-terminal: their failure is not an open failure.
    d_->port.setDataTerminalReady(true);
    d_->port.setRequestToSend(false);
    d_->vider();
    d_->perdu = false;
    d_->sondage.start();
    return true;
}

void CommPortDriver::setListeConsoles(const QString& chemin) {
    d_->consoles = chemin;
}

bool CommPortDriver::connected() const {
    return d_->ouvert() && !d_->perdu;
}

void CommPortDriver::Disconnect() {
    d_->fermer();
}

int32_t CommPortDriver::SendData(const char* octets, int32_t nombre) {
    if (!d_->ouvert() || d_->perdu || octets == nullptr || nombre <= 0) {
        return 0;
    }
    // What was deposited earlier goes first.
    if (!d_->reserve.isEmpty()) {
        const QByteArray avant = std::exchange(d_->reserve, QByteArray());
        d_->vidange.stop();
        const auto n = static_cast<int32_t>(avant.size());
        const int32_t r = d_->envoyer(avant.constData(), n);
        if (r != n) {
            return 0;
        }
    }
    return d_->envoyer(octets, nombre);
}

int32_t CommPortDriver::Deposer(const char* octets, int32_t nombre) {
    if (!d_->ouvert() || d_->perdu || octets == nullptr || nombre <= 0) {
        return 0;
    }
    return d_->deposer(octets, nombre);
}

qint64 CommPortDriver::octetsEnReserve() const {
    return d_->reserve.size();
}

bool CommPortDriver::sortieRetenue() {
    if (!d_->ouvert() || d_->perdu) {
        return false;
    }
    if (!d_->reserve.isEmpty()) {
        d_->pousser_reserve();
        if (!d_->reserve.isEmpty() || d_->perdu) {
            return !d_->perdu;
        }
    }
    if (!d_->retenue) {
        return false;
    }
    // Drained: nothing queued in the driver (a pseudo-terminal queues nothing there) and the
    // device takes bytes again.
    pollfd p{d_->fd(), POLLOUT, 0};
    const int pret = ::poll(&p, 1, 0);
    if (pret > 0 && en_erreur(p.revents)) {
        d_->marquer_perdu();
        return false;
    }
    if (pret > 0 && (p.revents & POLLOUT) != 0 && d_->octets_en_attente_sortie() == 0) {
        d_->retenue = false;
    }
    return d_->retenue;
}

bool CommPortDriver::perdu() const {
    return d_->ouvert() && d_->perdu;
}

QString CommPortDriver::chemin_peripherique(int numero) {
#ifdef Q_OS_WIN
    return QStringLiteral("COM") + QString::number(numero);
#else
    const QString nom = QStringLiteral("COM") + QString::number(numero);
    const QFileInfo local(nom);
    // A link left by a stopped socat still names the device: it then fails to open rather
    // than silently falling back to another port.
    if (local.exists() || local.isSymLink()) {
        return QDir::current().absoluteFilePath(nom);
    }
    return QStringLiteral("/dev/ttyS") + QString::number(numero - 1);
#endif
}

QString CommPortDriver::peripherique_resolu(int numero) {
    const QString chemin = chemin_peripherique(numero);
    const QFileInfo info(chemin);
    const QString canonique = info.canonicalFilePath();
    if (!canonique.isEmpty()) {
        return canonique;
    }
    return info.isSymLink() ? info.symLinkTarget() : chemin;
}

QString CommPortDriver::peripherique() const {
    return d_->tenu.isEmpty() ? peripherique_resolu(d_->numero) : d_->tenu;
}
