#pragma once
// gpsd, the real NMEA consumer of the end-to-end tests, started on a private port and control
// socket and watched through gpspipe; with the helpers the tests around it share.
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <functional>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A port of the given kind that nobody uses now on 127.0.0.1 (the system picks it).
inline quint16 port_libre(int type = SOCK_STREAM) {
    const int s = ::socket(AF_INET, type, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    quint16 port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0) {
        port = ntohs(a.sin_port);
    }
    ::close(s);
    return port;
}

// gpsd lives in sbin, which a test's PATH may not hold.
inline QString programme(const QString& nom) {
    QString p = QStandardPaths::findExecutable(nom);
    if (p.isEmpty()) {
        p = QStandardPaths::findExecutable(nom, {"/usr/sbin", "/usr/local/sbin", "/sbin"});
    }
    return p;
}

inline void arreter(QProcess& p) {
    if (p.state() != QProcess::NotRunning) {
        p.terminate();
        if (!p.waitForFinished(3000)) {
            p.kill();
            p.waitForFinished(3000);
        }
    }
}

// A child process stopped with the test, also when the test fails.
struct Processus : QProcess {
    ~Processus() override { arreter(*this); }
};

// Serves events until `condition` holds or `delai_ms` ran out.
inline bool attendre(const std::function<bool()>& condition, int delai_ms = 10000) {
    QElapsedTimer chrono;
    chrono.start();
    while (!condition()) {
        if (chrono.elapsed() > delai_ms) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// gpsd reading one source (a device path, tcp://..., udp://...). Keeps every report, and the
// last TPV report that the filter accepts (by default a fix with position, speed and course) and
// when it came.
class Gpsd {
public:
    using Filtre = std::function<bool(const QJsonObject&)>;
    static bool fix_complet(const QJsonObject& o) {
        return o.contains("lat") && o.contains("speed") && o.contains("track");
    }

    explicit Gpsd(Filtre filtre = fix_complet) : filtre_(std::move(filtre)) {}
    ~Gpsd() {
        arreter(tuyau_);
        arreter(demon_);
    }
    Gpsd(const Gpsd&) = delete;
    Gpsd& operator=(const Gpsd&) = delete;

    static bool disponible() { return !programme("gpsd").isEmpty() && !programme("gpspipe").isEmpty(); }

    // Starts gpsd on `source` with its control socket in `dossier`, then a client that stays.
    bool demarrer(const QString& source, const QString& dossier) {
        const quint16 port = port_libre();
        demon_.setProcessChannelMode(QProcess::MergedChannels);
        demon_.start(programme("gpsd"),
                     {"-N", "-n", "-b", "-S", QString::number(port), "-F", dossier + "/gpsd.sock", source});
        if (!demon_.waitForStarted(5000)) {
            return false;
        }
        QObject::connect(&tuyau_, &QProcess::readyReadStandardOutput, [this] { lire_tuyau(); });
        // gpsd takes a moment to listen: retry the client until it stays connected.
        QElapsedTimer chrono;
        chrono.start();
        while (chrono.elapsed() < 10000) {
            tuyau_.start(programme("gpspipe"), {"-w", QStringLiteral("localhost:%1").arg(port)});
            if (!tuyau_.waitForStarted(5000)) {
                return false;
            }
            if (!tuyau_.waitForFinished(500)) {
                return true;
            }
            QTest::qWait(100);
        }
        return false;
    }

    // Calls `tick` every 200 ms until gpsd reports a TPV the filter accepts.
    QJsonObject fix(const std::function<void()>& tick, int delai_ms = 20000) {
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, tick);
        ticks.start(200);
        attendre([this] { return !tpv_.isEmpty(); }, delai_ms);
        return tpv_;
    }

    const QJsonObject& tpv() const { return tpv_; }
    const QDateTime& tpv_recu() const { return tpv_recu_; }
    const QList<QJsonObject>& rapports() const { return rapports_; }
    QString journal() { return QString::fromLocal8Bit(demon_.readAll()); }

private:
    void lire_tuyau() {
        sortie_ += tuyau_.readAllStandardOutput();
        qsizetype fin;
        while ((fin = sortie_.indexOf('\n')) >= 0) {
            const QJsonObject o = QJsonDocument::fromJson(sortie_.left(fin)).object();
            sortie_.remove(0, fin + 1);
            rapports_ << o;
            if (o.value("class") == "TPV" && filtre_(o)) {
                tpv_ = o;
                tpv_recu_ = QDateTime::currentDateTimeUtc();
            }
        }
    }

    Filtre filtre_;
    QProcess demon_;
    QProcess tuyau_;
    QByteArray sortie_;
    QList<QJsonObject> rapports_;
    QJsonObject tpv_;
    QDateTime tpv_recu_;
};
