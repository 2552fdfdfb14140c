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
    // console is refused before anything touches it.
    bool Connect();
    // The kernel's console list, /proc/consoles unless a test points elsewhere.
    void setListeConsoles(const QString& chemin);
    bool connected() const;
    // Closes the port if open; a later Connect opens it afresh.
    void Disconnect();

    // Synchronous; the count written, 0 at once when closed, or minus the count written when
    // no byte could be written for more than 4000 ms.
    int32_t SendData(const char* octets, int32_t nombre);

    // A send gave up on a full output queue and that queue has not drained since: the emission
    // holds its sentences back rather than wait 4 s for each.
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
