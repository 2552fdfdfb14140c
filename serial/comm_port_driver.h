#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>

// Serial port component: one port among COM1..COM4, 4800 or 9600 baud, 8 data bits, no
// parity, 2 stop bits, no flow control, DTR on, RTS off. Everything runs on the UI thread.
class CommPortDriver : public QObject {
    Q_OBJECT
public:
    explicit CommPortDriver(QObject* parent = nullptr);
    ~CommPortDriver() override; // closes the port

    // 1..4; taken into account only while the port is closed.
    void setComPort(int numero);
    int comPort() const;
    // 4800 or 9600 (other values ignored); while open, re-applies the line settings and
    // discards what waits in both directions.
    void setComPortSpeed(int baud);
    int comPortSpeed() const;

    // True at once when open; otherwise opens the port exclusively and starts polling. A system
    // console, and the pseudo-terminal multiplexer, are refused before anything touches them.
    bool Connect();
    // The kernel's console list, /proc/consoles unless a test points elsewhere.
    void setListeConsoles(const QString& chemin);
    bool connected() const;
    // Closes the port if open; a later Connect opens it afresh.
    void Disconnect();

    // Synchronous; the count written, 0 at once when closed, or minus the count written when
    // no byte could be written for more than 4000 ms.
    int32_t SendData(const char* octets, int32_t nombre);

    // Never waits: writes what the line takes now and keeps the rest in the component's own
    // reserve, which goes out as the line drains, ahead of anything deposited later. The count
    // taken (all of it), 0 when closed or lost.
    int32_t Deposer(const char* octets, int32_t nombre);
    // Bytes deposited and not yet handed to the driver.
    qint64 octetsEnReserve() const;

    // A send gave up on a full output queue and that queue has not drained since, or the
    // reserve still holds bytes: the emission holds new bursts back rather than wait.
    bool sortieRetenue();
    // The device vanished while open (hang-up, unplug); a new Connect tries it afresh.
    bool perdu() const;

    // Device path that a port number leads to (COMn in the working directory, else /dev/ttyS(n-1)).
    static QString chemin_peripherique(int numero);
    // The device itself: where that path leads, through a COMn link (also one whose target is
    // gone).
    static QString peripherique_resolu(int numero);
    // The open device, or else the one that the selected port reaches.
    QString peripherique() const;

signals:
    // One per 50 ms poll that read at least one byte (at most 2048).
    void OnReceiveData(const QByteArray& donnees);

private:
    class Impl;
    Impl* d_;
};
