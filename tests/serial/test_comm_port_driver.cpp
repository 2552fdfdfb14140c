/*
 * Runs CommPortDriver against a pseudo-terminal, so that no serial hardware is needed. The driver
 * opens the slave end through a COMn link in a working directory, and the test plays the remote
 * device from the master end, reading, writing or hanging up. Sends are checked by reading that
 * end directly, but reception depends on a poll served by the event loop, so those tests must let
 * the loop run before they look at the result. Line settings are read back from the terminal
 * itself, not from the driver.
 */
#include "comm_port_driver.h"
#include "console.h"
#include "outil_requis.h"
#include "pty_test.h"
#include "temps_cpu.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

class TestCommPortDriver : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row, so every one starts with a new terminal linked as
    // COM1. The terminal comes first because the link needs its path.
    void init() {
        pty = std::make_unique<Pty>();
        QVERIFY(pty->valide());
        travail = std::make_unique<Dossier_travail>();
        QVERIFY(travail->lier(1, pty->chemin()));
    }
    // The drivers are locals of the tests, so they are already closed when the links and then the
    // terminal go.
    void cleanup() {
        travail.reset();
        pty.reset();
    }

    void portMappingPrefersTheWorkingDirectoryEntry() {
        QCOMPARE(CommPortDriver::chemin_peripherique(1), travail->chemin("COM1"));
        // With no COM4 entry in the directory, the number maps to the system port one lower: COM4
        // gives ttyS3.
        QCOMPARE(CommPortDriver::chemin_peripherique(4), QStringLiteral("/dev/ttyS3"));
        // A link whose target is gone still names the port, which then fails to open.
        QVERIFY(QFile::link(travail->chemin("absent"), travail->chemin("COM2")));
        QCOMPARE(CommPortDriver::chemin_peripherique(2), travail->chemin("COM2"));
    }

    void connectOpensWithTheLineSettings() {
        CommPortDriver port;
        QCOMPARE(port.comPort(), 1);
        QCOMPARE(port.comPortSpeed(), 4800);
        QVERIFY(!port.connected());
        QVERIFY(port.Connect());
        QVERIFY(port.connected());
        const termios t = pty->reglages();
        QCOMPARE(cfgetospeed(&t), speed_t(B4800));
        QCOMPARE(cfgetispeed(&t), speed_t(B4800));
        QCOMPARE(t.c_cflag & CSIZE, tcflag_t(CS8));
        // CSTOPB set means two stop bits; with CS8 and no PARENB the line is 8N2.
        QVERIFY(t.c_cflag & CSTOPB);
        QVERIFY(!(t.c_cflag & PARENB));
        QVERIFY(!(t.c_cflag & CRTSCTS));
        // With software flow control on, the bytes 0x11 and 0x13 would be taken as commands
        // instead of data.
        QVERIFY(!(t.c_iflag & (IXON | IXOFF)));
        // ICANON would hold input back until a line end, and ECHO would send received bytes back
        // to the device.
        QVERIFY(!(t.c_lflag & (ICANON | ECHO)));
        // Already open: true again, nothing reopened.
        QVERIFY(port.Connect());
        QVERIFY(port.connected());
    }

    void portNumberChangesOnlyWhileClosed() {
        CommPortDriver port;
        port.setComPort(5);
        // An unaccepted number is ignored, not clamped: 5 leaves the port at 1.
        QCOMPARE(port.comPort(), 1);
        port.setComPort(3);
        QCOMPARE(port.comPort(), 3);
        // COM3 leads nowhere here, whatever serial ports this machine has.
        QVERIFY(QFile::link(travail->chemin("absent"), travail->chemin("COM3")));
        QVERIFY(!port.Connect());
        // The failed connect left the port closed, so its number can still change.
        port.setComPort(1);
        QVERIFY(port.Connect());
        port.setComPort(2);
        QCOMPARE(port.comPort(), 1);
    }

    // Exclusion goes by device and not by COM number: COM1 and COM2 lead here to the same
    // terminal.
    void heldPortCannotBeOpenedTwice() {
        QVERIFY(travail->lier(2, pty->chemin()));
        auto premier = std::make_unique<CommPortDriver>();
        QVERIFY(premier->Connect());
        CommPortDriver second;
        QVERIFY(!second.Connect());
        second.setComPort(2); // another link to the same device
        QVERIFY(!second.Connect());
        QVERIFY(!second.connected());
        QCOMPARE(second.SendData("x", 1), 0);
        // Released when its owner goes: a later connect succeeds.
        premier.reset();
        QVERIFY(second.Connect());
    }

    void deviceLockedByAnotherProgramGivesFalse() {
        const int autre = ::open(pty->chemin().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        QVERIFY(autre >= 0);
        // A flock belongs to the open file description, so this separate open conflicts with the
        // driver's even inside one process, just as another program's would. Closing the
        // descriptor drops the lock.
        QCOMPARE(::flock(autre, LOCK_EX | LOCK_NB), 0);
        CommPortDriver port;
        QVERIFY(!port.Connect());
        ::close(autre);
        QVERIFY(port.Connect());
    }

    void missingDeviceGivesFalse() {
        QVERIFY(QFile::link(travail->chemin("absent"), travail->chemin("COM2")));
        CommPortDriver port;
        port.setComPort(2);
        QVERIFY(!port.Connect());
        QVERIFY(!port.connected());
        QCOMPARE(port.SendData("abc", 3), 0);
    }

    // A console is refused before any setting or byte reaches it, like a missing device.
    void consoleIsNeverOpened() {
        struct stat st {};
        // stat gives the device number of the terminal itself, which the list below must quote for
        // it to count as a console.
        QCOMPARE(::stat(QFile::encodeName(pty->chemin()).constData(), &st), 0);
        const termios avant = pty->reglages();
        // Same layout as /proc/consoles, with major:minor at the end of the line. The second entry
        // carries this terminal's own numbers.
        QVERIFY(travail->ecrire("consoles", QStringLiteral("tty0                 -WU (EC p  )    4:7\n"
                                                           "pts                  -W- (E  p  )    %1:%2\n")
                                                .arg(major(st.st_rdev))
                                                .arg(minor(st.st_rdev))
                                                .toLatin1()));
        CommPortDriver port;
        port.setListeConsoles(travail->chemin("consoles"));
        QVERIFY(!port.Connect());
        QVERIFY(!port.connected());
        QCOMPARE(port.SendData("abc", 3), 0);
        // Equal speed and flags before and after show that the refusal came before the line
        // settings were applied.
        const termios apres = pty->reglages();
        QCOMPARE(cfgetospeed(&apres), cfgetospeed(&avant));
        QCOMPARE(apres.c_cflag, avant.c_cflag);
        QVERIFY(pty->lire_tout().isEmpty());

        // Without its entry the terminal opens through the same driver object, so the list has to
        // be read afresh at each connect.
        QVERIFY(travail->ecrire("consoles", "tty0                 -WU (EC p  )    4:7\n"));
        QVERIFY(port.Connect());
    }

    // COM1 linked to the multiplexer would open a new pseudo-terminal whose other end nobody
    // holds: refused as a console is, under either of its names.
    void ptyMultiplexerIsRefused_data() {
        QTest::addColumn<QString>("cible");
        QTest::newRow("/dev/ptmx") << "/dev/ptmx";
        QTest::newRow("/dev/pts/ptmx") << "/dev/pts/ptmx";
    }
    void ptyMultiplexerIsRefused() {
        QFETCH(QString, cible);
        // /dev/pts/ptmx depends on how the system mounts its pseudo-terminals, so its absence is
        // no failure.
        if (!QFileInfo::exists(cible))
            QSKIP("no such device here");
        QVERIFY(travail->lier(1, cible));
        CommPortDriver port;
        QVERIFY(!port.Connect());
        QVERIFY(!port.connected());
        QCOMPARE(port.Deposer("abc", 3), 0);
    }

    // On major 4, minors 0 to 63 are virtual terminals, consoles by number alone. Serial ports
    // start at minor 64 and count only when listed: 4:65 is in the list, 4:64 is not.
    void consoleNumbers_data() {
        QTest::addColumn<uint>("majeur");
        QTest::addColumn<uint>("mineur");
        QTest::addColumn<bool>("console");
        QTest::newRow("/dev/tty") << 5u << 0u << true;
        QTest::newRow("/dev/console") << 5u << 1u << true;
        QTest::newRow("/dev/ptmx") << 5u << 2u << false;
        QTest::newRow("/dev/tty0") << 4u << 0u << true;
        QTest::newRow("/dev/tty63") << 4u << 63u << true;
        QTest::newRow("/dev/ttyS0 not listed") << 4u << 64u << false;
        QTest::newRow("/dev/ttyS1 listed") << 4u << 65u << true;
        QTest::newRow("/dev/ttyUSB0") << 188u << 0u << false;
    }
    void consoleNumbers() {
        QFETCH(uint, majeur);
        QFETCH(uint, mineur);
        QFETCH(bool, console);
        // The blank and malformed lines must be passed over without being taken for entries.
        QVERIFY(travail->ecrire("consoles", "ttyS1                -W- (EC p a)    4:65\n\nmalformed\n"));
        QCOMPARE(est_console(makedev(majeur, mineur), travail->chemin("consoles")), console);
    }

    void sendWritesTheBytesInOrder() {
        CommPortDriver port;
        QCOMPARE(port.SendData("avant", 5), 0); // closed: nothing, at once
        QVERIFY(port.Connect());
        QByteArray octets;
        for (int i = 0; i < 3000; ++i) {
            // Values run from 0 to 250, so control bytes such as CR, LF and XOFF are included and
            // must pass unchanged. As 251 does not divide 256, a lost or repeated block of 256
            // bytes would shift the pattern: byte 256 is 5, not 0.
            octets.append(char(i % 251));
        }
        QCOMPARE(port.SendData(octets.constData(), int32_t(octets.size())), int32_t(octets.size()));
        QCOMPARE(port.SendData("\r", 1), 1);
        // One read spans both sends, 3001 bytes, which also shows that the CR comes after the
        // block.
        QCOMPARE(pty->lire(octets.size() + 1), octets + "\r");
    }

    void receivedBytesComeInOrderInChunksOfAtMost2048() {
        CommPortDriver port;
        QByteArray recu;
        int evenements = 0;
        bool fil_ui = true;
        connect(&port, &CommPortDriver::OnReceiveData, this, [&](const QByteArray& d) {
            // A failing QVERIFY here leaves only the lambda; the failure is still recorded against
            // the test.
            QVERIFY(!d.isEmpty());
            QVERIFY(d.size() <= 2048);
            // Once false it stays false, so a single delivery on another thread is enough to fail
            // the check at the end.
            fil_ui = fil_ui && QThread::currentThread() == thread();
            recu += d;
            ++evenements;
        });
        QVERIFY(port.Connect());
        QByteArray envoye;
        for (int i = 0; i < 3000; ++i) {
            envoye.append(char('A' + i % 26));
        }
        // The length is explicit because the literal starts with a NUL, at which a plain C string
        // would end.
        envoye.append("\x00\xFF\x08\r\n", 5);
        QVERIFY(pty->ecrire(envoye));
        QTRY_COMPARE_WITH_TIMEOUT(recu.size(), envoye.size(), 5000);
        QCOMPARE(recu, envoye);
        // 3005 bytes cannot fit in one chunk of 2048: at least two events are needed, for example
        // 2048 and 957.
        QVERIFY(evenements >= 2);
        QVERIFY(fil_ui);
        // Nothing more arrives: no further event.
        const int avant = evenements;
        QTest::qWait(200);
        QCOMPARE(evenements, avant);
    }

    void speedWhileOpenReappliesAndDiscards() {
        CommPortDriver port;
        QSignalSpy recus(&port, &CommPortDriver::OnReceiveData);
        QVERIFY(port.Connect());
        port.setComPortSpeed(19200);
        // 19200 is not accepted, so the previous speed stays.
        QCOMPARE(port.comPortSpeed(), 4800);
        // Waiting input, not yet polled, is dropped by the speed change.
        QVERIFY(pty->ecrire("perdu"));
        // The bytes must be in the input queue before the speed changes; arriving later, they
        // would escape the discard and be received. The event loop does not run in between, so the
        // poll cannot take them first.
        QVERIFY(pty->attendre_en_entree(5));
        port.setComPortSpeed(9600);
        QCOMPARE(port.comPortSpeed(), 9600);
        termios t = pty->reglages();
        QCOMPARE(cfgetospeed(&t), speed_t(B9600));
        // Reapplying the settings must keep the two stop bits, not just change the speed.
        QVERIFY(t.c_cflag & CSTOPB);
        QTest::qWait(200);
        QCOMPARE(recus.count(), 0);
        // Same speed again: still applied and emptied.
        QVERIFY(pty->ecrire("encore"));
        QVERIFY(pty->attendre_en_entree(6));
        port.setComPortSpeed(9600);
        QTest::qWait(200);
        QCOMPARE(recus.count(), 0);
        QVERIFY(pty->ecrire("garde"));
        QTRY_COMPARE(recus.count(), 1);
        // Exactly "garde", with nothing left over from "perdu" or "encore" in front.
        QCOMPARE(recus.at(0).at(0).toByteArray(), QByteArray("garde"));
    }

    void vanishedFarEndFailsFastWithoutSpinning() {
        CommPortDriver port;
        QVERIFY(port.Connect());
        QCOMPARE(port.SendData("avant", 5), 5);
        // Closing the master hangs up the slave end that the driver holds.
        pty->fermer_maitre();
        for (int i = 0; i < 10; ++i) {
            QVERIFY(port.SendData("$GPGGA*CS", 9) <= 0);
            // Found gone by the write itself, not given up on after the send's wait: every later
            // send returns at once (their time is a figure of bench/probe_delais_serie).
            QVERIFY2(port.perdu(), "sends to a vanished device must not wait");
            QVERIFY(port.SendData("\r", 1) <= 0);
        }
        // The poll goes on being served by the event loop without eating the processor.
        const double cpu = temps_cpu_s();
        // A spinning poll would use close to 0.5 s of processor time in these 500 ms; the limit is
        // half of that.
        QTest::qWait(500);
        QVERIFY2(temps_cpu_s() - cpu < 0.25, "polling a vanished device spins");
        QVERIFY(!port.connected());
        // A dead device is not reported as open: connect tries afresh and fails.
        QVERIFY(!port.Connect());
    }

    void hangUpDuringABurstEndsThePoll() {
        // A hung-up tty (USB adapter pulled) reads 0 and polls readable for ever.
        {
            // The permission is tried on a throwaway terminal, so that the one COM1 leads to is
            // not hung up by the trial.
            Pty essai;
            if (::ioctl(essai.esclave(), TIOCVHANGUP) != 0) {
                SAUTER_OU_ECHOUER("hanging up a terminal needs CAP_SYS_ADMIN");
            }
        }
        // Flags between the two threads: the helper sets raccroche after the hang-up, the test
        // thread sets revenu once its event loop has run again.
        std::atomic<bool> raccroche{false}, revenu{false};
        CommPortDriver port;
        QByteArray recu;
        connect(&port, &CommPortDriver::OnReceiveData, this, [&](const QByteArray& d) { recu += d; });
        QVERIFY(port.Connect());

        // Bytes a little apart keep one poll reading; the line hangs up in the middle of it.
        std::thread extremite([&] {
            // At least 100 microseconds between bytes makes the burst last 0.15 s or more, long
            // enough for a poll to be reading when the line drops.
            for (int i = 0; i < 1500; ++i) {
                if (::write(pty->maitre(), "x", 1) != 1) {
                    break;
                }
                ::usleep(100);
            }
            ::ioctl(pty->esclave(), TIOCVHANGUP);
            raccroche = true;
            // Watchdog: 300 waits of 10 ms leave the test thread about 3 s to come back.
            for (int i = 0; i < 300 && !revenu; ++i) {
                ::usleep(10000);
            }
            if (!revenu) {
                std::fputs("FAIL: the receive poll never returned after the hang-up\n", stderr);
                // A test thread stuck inside the poll can be neither joined nor unwound, so the
                // whole process ends here without running destructors.
                std::_Exit(1);
            }
        });
        QElapsedTimer chrono;
        chrono.start();
        while (!raccroche && chrono.elapsed() < 10000) {
            QTest::qWait(5);
        }
        // Polls run again after the hang-up: the event loop is not held.
        QTest::qWait(200);
        // Must be set before the join, or the helper would wait out its 3 s and end the process.
        revenu = true;
        extremite.join();
        QVERIFY(raccroche);
        QTRY_VERIFY_WITH_TIMEOUT(!port.connected(), 5000);
        // Bytes still queued at the hang-up may be lost, so fewer than 1500 is accepted, but what
        // did arrive must be unaltered.
        QVERIFY(recu.size() <= 1500);
        QCOMPARE(recu, QByteArray(recu.size(), 'x'));
    }

private:
    std::unique_ptr<Pty> pty;
    std::unique_ptr<Dossier_travail> travail;
};

// The driver's poll and its signals need the event loop of an application object.
QTEST_MAIN(TestCommPortDriver)
#include "test_comm_port_driver.moc"
