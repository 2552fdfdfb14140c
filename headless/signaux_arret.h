#pragma once
// SIGINT and SIGTERM as an event of the loop: the handler only writes a byte to a socket pair
// whose other end wakes the loop, which then calls `arreter`. SIGPIPE is ignored, so a reader
// that goes away shows as EPIPE on the write. One instance at a time; the default handlers come
// back when it goes.
#include <QObject>

#include <functional>

class QSocketNotifier;

class Signaux_arret : public QObject {
public:
    explicit Signaux_arret(std::function<void(int)> arreter, QObject* parent = nullptr);
    ~Signaux_arret() override;
    Signaux_arret(const Signaux_arret&) = delete;
    Signaux_arret& operator=(const Signaux_arret&) = delete;

private:
    std::function<void(int)> arreter_;
    QSocketNotifier* notificateur_ = nullptr;
};
