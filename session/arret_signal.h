#pragma once
#include <QObject>

#include <functional>

class QSocketNotifier;

// SIGINT and SIGTERM end the run from the event loop, the way the face's own quit does: the
// handler only writes a byte to a socket pair, whose other end wakes the loop, which calls
// `quitter`. Then the face ends as usual: port closed, its lock file removed, log complete.
// One instance at a time; the default handlers come back when it goes.
class Arret_signal : public QObject {
public:
    explicit Arret_signal(std::function<void()> quitter, QObject* parent = nullptr);
    ~Arret_signal() override;
    Arret_signal(const Arret_signal&) = delete;
    Arret_signal& operator=(const Arret_signal&) = delete;

    // Readable once a signal has come and until the event loop has taken it; -1 without an
    // instance. For a wait outside the event loop that a signal must end.
    static int reveil();

private:
    std::function<void()> quitter_;
    QSocketNotifier* notificateur_ = nullptr;
};
