/*
 * Runs the configuration step etape_port against pseudo-terminals linked under COM names, and
 * tries the parser lire_rs232_cfg alone on a table of byte strings. init() gives each test, and
 * each data row, a fresh working folder whose COM1 link leads to a new pseudo-terminal. The tests
 * then put an RS232.cfg or further links in that folder, run the step and compare the ordered
 * calls recorded by Ecran with those expected. What the screen shows and what the port does can
 * differ, so port number, speed, line settings and carried bytes are checked separately from the
 * texts.
 */
#include "comm_port_driver.h"
#include "erreurs.h"
#include "etape_port.h"
#include "pty_test.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

namespace {

// Compared as a whole string, so the odd capitals, spacing and accents are part of what the step
// must show.
const QString avertissement =
    QString::fromUtf8("fichier\"RS232.cfg\" Introuvable, Utilisation parametres par défault");
const QString ouvert = QString::fromUtf8("Port série ouvert");
const QString echec = QStringLiteral("Erreur: ne peut se connecter. Verifier config port");
// The parser's error carries é as the single byte E9, whereas the step's warning is compared as
// Unicode text. The escape stops before the r, which is no hexadecimal digit.
const std::string saisie_incorrecte = "Saisie num\xE9rique incorrecte";

// What the step showed, in order.
struct Ecran {
    // One list for all five callbacks, so that the order between different kinds of call is
    // checked, and an extra call shows up as well.
    QStringList appels;
    // The callbacks are given by position, so their order must follow the members of
    // Interface_etape_port. They capture this: the Ecran must stay alive, and in place, as long as
    // the interface is used.
    Interface_etape_port interface() {
        return {
            [this](const QString& t) { appels << "avertir " + t; },
            [this](const QString& t) { appels << "Label23 " + t; },
            [this](const QString& t) { appels << "statut " + t; },
            [this] { appels << "bip"; },
            [this] { appels << "focus TxMemo"; },
        };
    }
};

} // namespace

class TestEtapePort : public QObject {
    Q_OBJECT
private slots:
    // Rows marked false expect an error; their port and speed are fillers that are never compared.
    void readsTheConfigurationFile_data() {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<bool>("valide");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("vitesse");
        // Taking the bytes as a QByteArray parameter gives the column its declared type; a bare
        // literal streamed into a row would become a QString.
        auto ligne = [](const char* nom, QByteArray o, bool v, int p, int s) {
            QTest::newRow(nom) << o << v << p << s;
        };
        ligne("CR LF lines", "3\r\n9600\r\n", true, 3, 9600);
        ligne("CR only", "2\r4800\r", true, 2, 4800);
        // LF alone does not end a line here: 9600 still belongs to the first line, is skipped like
        // a comment after the 2, and the missing speed reads as 0.
        ligne("LF-only lines", "2\n9600\n", true, 2, 0);
        ligne("both on one line", "1 9600\r\n", true, 1, 0);
        // A missing value is 0, not an error; the parser leaves it to the step to decide what 0
        // means.
        ligne("empty file", "", true, 0, 0);
        ligne("blanks only", " \t\r\n\r\n", true, 0, 0);
        ligne("one line", "4\r\n", true, 4, 0);
        ligne("blank lines and blanks first", "\r\n  \t 2\r\n\r\n   9600\r\n", true, 2, 9600);
        ligne("comments after values", "3 port COM3\r\n9600 bauds\r\n", true, 3, 9600);
        ligne("5 and 19200", "5\r\n19200\r\n", true, 5, 19200);
        // The parser checks only the form and the 32-bit range. Whether a speed of -9600 can be
        // used is not its concern.
        ligne("signs", "+1\r\n-9600\r\n", true, 1, -9600);
        // $2580 is 2*4096 + 5*256 + 8*16 = 9600.
        ligne("hexadecimal", "$3\r\n$2580\r\n", true, 3, 9600);
        ligne("hexadecimal lower case", "$a\r\n$ff\r\n", true, 10, 255);
        // Hexadecimal fills all 32 bits and is then taken as signed, so $FFFFFFFF gives -1, while
        // decimal stops at 2147483647.
        ligne("hexadecimal 32-bit pattern", "$FFFFFFFF\r\n", true, -1, 0);
        // Byte 1A ends the input, so the 9600 behind it is not read. The literal is cut in two
        // because the escape would otherwise swallow the 9 as another hexadecimal digit.
        ligne("end-of-file byte",
              "2\r\n\x1A"
              "9600\r\n",
              true, 2, 0);
        // The end byte also stops a number under way: the value is 2, not 29.
        ligne("end-of-file byte ends a run",
              "2\x1A"
              "9\r\n",
              true, 2, 0);
        // The extra LF comes before the second value, where it is passed over as a blank.
        ligne("CR LF LF", "1\r\n\n9600\r\n", true, 1, 9600);
        // The lowest value is written as a subtraction because 2147483648 does not fit an int
        // before the minus sign is applied.
        ligne("signed range ends", "2147483647\r\n-2147483648\r\n", true, 2147483647, -2147483647 - 1);
        ligne("COM1 text", "COM1\r\n9600\r\n", false, 0, 0);
        ligne("1abc", "1abc\r\n9600\r\n", false, 0, 0);
        // The mark's three bytes are not blanks, so they start the first run and make it invalid.
        ligne("byte-order mark",
              "\xEF\xBB\xBF"
              "1\r\n9600\r\n",
              false, 0, 0);
        // The two last characters are the letter O, not zeros.
        ligne("bad second value", "1\r\n96OO\r\n", false, 0, 0);
        ligne("sign alone", "-\r\n", false, 0, 0);
        ligne("dollar alone", "$\r\n", false, 0, 0);
        ligne("sign before hexadecimal", "-$10\r\n", false, 0, 0);
        ligne("beyond 32 bits", "2147483648\r\n", false, 0, 0);
        // Nine digits need 33 bits, one more than the pattern can hold.
        ligne("hexadecimal beyond 32 bits", "$100000000\r\n", false, 0, 0);
        // A run stops after 32 bytes; the rest of the line is skipped as a comment.
        ligne("run of 32 bytes", QByteArray(31, '0') + "1" + "23\r\n4800\r\n", true, 1, 4800);
        ligne("decimal point", "4800.0\r\n", false, 0, 0);
    }
    void readsTheConfigurationFile() {
        QFETCH(QByteArray, octets);
        QFETCH(bool, valide);
        QFETCH(int, port);
        QFETCH(int, vitesse);
        // The view carries its length and borrows the bytes of octets, which must outlive it.
        const std::string_view vue(octets.constData(), size_t(octets.size()));
        if (!valide) {
            // QFAIL leaves the function when nothing is thrown, so an accepted bad input cannot
            // pass unnoticed.
            try {
                lire_rs232_cfg(vue);
                QFAIL("no error");
            } catch (const Erreur_es& e) {
                QCOMPARE(std::string(e.what()), saisie_incorrecte);
            }
            return;
        }
        const Valeurs_cfg v = lire_rs232_cfg(vue);
        QCOMPARE(v.port, port);
        QCOMPARE(v.vitesse, vitesse);
    }

    // Runs before each data row too. A failed check here keeps the test function from running on a
    // half-built set-up.
    void init() {
        pty = std::make_unique<Pty>();
        QVERIFY(pty->valide());
        travail = std::make_unique<Dossier_travail>();
        QVERIFY(travail->lier(1, pty->chemin()));
    }
    // Undone in the reverse order of init(): the folder holding the link goes before the
    // pseudo-terminal it leads to.
    void cleanup() {
        travail.reset();
        pty.reset();
    }

    // The fresh folder has no RS232.cfg, so there is a warning and no Label23 text, then a
    // connection on port 1 at 4800.
    void missingFileWarnsThenConnectsWithTheSettingsInForce() {
        CommPortDriver port;
        Ecran ecran;
        etape_port(port, ecran.interface());
        QCOMPARE(ecran.appels, QStringList({"avertir " + avertissement, "statut " + ouvert, "focus TxMemo"}));
        QCOMPARE(port.comPort(), 1);
        QCOMPARE(port.comPortSpeed(), 4800);
        // Read back from the terminal itself, which proves that the speed reached the device and
        // not just the driver's own field.
        const termios t = pty->reglages();
        QCOMPARE(cfgetospeed(&t), speed_t(B4800));
    }

    // Anything but a regular file, or more than 64 KiB, is named with what is wrong and never read:
    // a FIFO without a writer, a link to an endless device and a folder once hung or exhausted us.
    // The settings in force are used and the port opens, as without the file.
    void hostileFilesAreNamedAndNotRead_data() {
        QTest::addColumn<QString>("genre");
        // Only the start of the problem text; the last row stops at the opening bracket because
        // what follows is left free.
        QTest::addColumn<QString>("probleme");
        QTest::newRow("fifo") << "fifo" << QString::fromUtf8("c'est un tube nommé (FIFO)");
        QTest::newRow("/dev/zero") << "zero" << QString::fromUtf8("c'est un périphérique");
        QTest::newRow("dossier") << "dossier" << QString::fromUtf8("c'est un dossier");
        QTest::newRow("grand") << "grand" << QString::fromUtf8("plus de 64 Kio");
        QTest::newRow("sans droit de lecture") << "illisible" << QString::fromUtf8("illisible (");
    }
    void hostileFilesAreNamedAndNotRead() {
        QFETCH(QString, genre);
        QFETCH(QString, probleme);
        const QByteArray chemin = QFile::encodeName(travail->chemin("RS232.cfg"));
        // The large file has 65536 zero bytes plus 9 bytes of valid settings, just over the limit;
        // those settings must not show up in the port afterwards. The last case removes all
        // permissions, which does not stop root, hence the skip.
        if (genre == "fifo")
            QCOMPARE(::mkfifo(chemin.constData(), 0600), 0);
        else if (genre == "zero")
            QVERIFY(QFile::link("/dev/zero", chemin));
        else if (genre == "dossier")
            QVERIFY(QDir().mkdir(chemin));
        else if (genre == "grand")
            QVERIFY(travail->ecrire("RS232.cfg", QByteArray(64 * 1024, '\0') + "3\r\n9600\r\n"));
        else if (::geteuid() == 0)
            QSKIP("root reads a file without read permission");
        else
            QVERIFY(travail->ecrire("RS232.cfg", "3\r\n9600\r\n") && ::chmod(chemin.constData(), 0) == 0);
        CommPortDriver port;
        Ecran ecran;
        etape_port(port, ecran.interface(), travail->chemin("RS232.cfg"));
        // Checked first because appels[0] is read below. Three calls also mean that no Label23
        // text was shown.
        QCOMPARE(ecran.appels.size(), 3);
        const QString debut = "avertir " + travail->chemin("RS232.cfg") + " : " + probleme;
        QVERIFY2(ecran.appels[0].startsWith(debut) &&
                     ecran.appels[0].endsWith(QString::fromUtf8(" : paramètres par défaut utilisés")),
                 qPrintable(ecran.appels[0]));
        QCOMPARE(ecran.appels.mid(1), QStringList({"statut " + ouvert, "focus TxMemo"}));
        QCOMPARE(port.comPort(), 1);
        QCOMPARE(port.comPortSpeed(), 4800);
    }

    // The link named COM3 in the working folder takes the place of the system device, so the byte
    // sent must come out of this third pseudo-terminal.
    void fileSelectsPortAndSpeed() {
        Pty troisieme;
        QVERIFY(travail->lier(3, troisieme.chemin()));
        QVERIFY(travail->ecrire("RS232.cfg", "3\r\n9600\r\n"));
        CommPortDriver port;
        Ecran ecran;
        etape_port(port, ecran.interface());
        QCOMPARE(ecran.appels, QStringList({"Label23 COM3  9600", "statut " + ouvert, "focus TxMemo"}));
        QCOMPARE(port.comPort(), 3);
        const termios t = troisieme.reglages();
        QCOMPARE(cfgetospeed(&t), speed_t(B9600));
        QVERIFY(port.SendData("x", 1) == 1);
        QCOMPARE(troisieme.lire(1), QByteArray("x"));
    }

    // Label23 repeats what the file says, 5 and 19200, while the port keeps 1 and 4800.
    void valuesOutsideTheChoicesChangeNothingButAreShown() {
        QVERIFY(travail->ecrire("RS232.cfg", "5\r\n19200\r\n"));
        CommPortDriver port;
        Ecran ecran;
        etape_port(port, ecran.interface());
        QCOMPARE(ecran.appels, QStringList({"Label23 COM5  19200", "statut " + ouvert, "focus TxMemo"}));
        QCOMPARE(port.comPort(), 1);
        QCOMPARE(port.comPortSpeed(), 4800);

        // An empty file is still a file: no warning, and both missing values are shown as 0. The
        // port is already open from the first step and stays so.
        QVERIFY(travail->ecrire("RS232.cfg", ""));
        Ecran vide;
        etape_port(port, vide.interface());
        QCOMPARE(vide.appels, QStringList({"Label23 COM0  0", "statut " + ouvert, "focus TxMemo"}));
    }

    // An invalid number is named with its file and line; the settings in force are used and the
    // port opens, so that the other outputs run.
    void invalidNumberIsNamedAndTheSettingsInForceUsed_data() {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<int>("ligne");
        QTest::newRow("second value") << QByteArray("2\r\n96OO\r\n") << 2;
        QTest::newRow("first value") << QByteArray("COM2\r\n9600\r\n") << 1;
        QTest::newRow("after blank lines") << QByteArray("\r\n\n\r2x\r\n") << 4;
        QTest::newRow("random bytes") << QByteArray("\x01\x02\n\xFE\xC3(\x7F\r\n", 10) << 2;
    }
    void invalidNumberIsNamedAndTheSettingsInForceUsed() {
        QFETCH(QByteArray, octets);
        QFETCH(int, ligne);
        QVERIFY(travail->ecrire("RS232.cfg", octets));
        // A trap: the first row has a valid port 2 before its bad speed. Had that port been
        // applied, the connection would fail on this dead link.
        QVERIFY(travail->lier(2, travail->chemin("absent")));
        CommPortDriver port;
        Ecran ecran;
        etape_port(port, ecran.interface());
        QCOMPARE(ecran.appels,
                 QStringList({QString::fromUtf8("avertir RS232.cfg, ligne %1 : Saisie numérique incorrecte : "
                                                "paramètres par défaut utilisés")
                                  .arg(ligne),
                              "statut " + ouvert, "focus TxMemo"}));
        QCOMPARE(port.comPort(), 1);
        QVERIFY(port.connected());
    }

    void connectFailureReportsAndBeeps() {
        QVERIFY(travail->ecrire("RS232.cfg", "2\r\n4800\r\n"));
        // The link exists but its target does not, so opening fails; the step then beeps and
        // leaves the focus alone.
        QVERIFY(QFile::link(travail->chemin("absent"), travail->chemin("COM2")));
        CommPortDriver port;
        Ecran ecran;
        etape_port(port, ecran.interface());
        QCOMPARE(ecran.appels, QStringList({"Label23 COM2  4800", "statut " + echec, "bip"}));
        QVERIFY(!port.connected());
    }

    void heldPortOpensAtALaterStepOnceFree() {
        auto autre = std::make_unique<CommPortDriver>();
        QVERIFY(autre->Connect());
        CommPortDriver port;
        Ecran premier;
        etape_port(port, premier.interface());
        QCOMPARE(premier.appels.last(), QStringLiteral("bip"));
        // Destroying the first driver frees the device. The same port object, refused a moment
        // ago, can then open it.
        autre.reset();
        Ecran second;
        etape_port(port, second.interface());
        QCOMPARE(second.appels.mid(1), QStringList({"statut " + ouvert, "focus TxMemo"}));
    }

    void secondStepWhileOpenKeepsThePortAndAppliesTheSpeed() {
        Pty deuxieme;
        // COM2 leads to a working terminal, so a wrong switch of port would succeed and be caught
        // by the checks below.
        QVERIFY(travail->lier(2, deuxieme.chemin()));
        QVERIFY(travail->ecrire("RS232.cfg", "1\r\n4800\r\n"));
        CommPortDriver port;
        Ecran premier;
        etape_port(port, premier.interface());
        QCOMPARE(premier.appels, QStringList({"Label23 COM1  4800", "statut " + ouvert, "focus TxMemo"}));

        QVERIFY(travail->ecrire("RS232.cfg", "2\r\n9600\r\n"));
        Ecran second;
        etape_port(port, second.interface());
        QCOMPARE(second.appels, QStringList({"Label23 COM2  9600", "statut " + ouvert, "focus TxMemo"}));
        QCOMPARE(port.comPort(), 1);
        termios t = pty->reglages();
        QCOMPARE(cfgetospeed(&t), speed_t(B9600));
        // The change of speed must leave two stop bits and 8 data bits as they were. CSIZE masks a
        // field of several bits, hence the comparison with CS8.
        QVERIFY(t.c_cflag & CSTOPB);
        QCOMPARE(t.c_cflag & CSIZE, tcflag_t(CS8));
        QCOMPARE(port.SendData("$GPVTG*CS", 9), 9);
        QCOMPARE(pty->lire(9), QByteArray("$GPVTG*CS"));
        QVERIFY(deuxieme.lire_tout().isEmpty());
    }

    // The device of the port in force, as the status text comes: the link's target, opened or
    // not; once open, the open one, whatever the file names since.
    void reportsTheDeviceReached() {
        QVERIFY(travail->ecrire("RS232.cfg", "2\r\n4800\r\n"));
        QVERIFY(QFile::link(travail->chemin("absent"), travail->chemin("COM2")));
        CommPortDriver port;
        QStringList peripheriques;
        Interface_etape_port ui;
        // Asks for the device inside the callback, so the answer is the one valid when the status
        // text comes. The other callbacks stay unset, which the step has to accept.
        ui.statut = [&](const QString&) { peripheriques << port.peripherique(); };
        etape_port(port, ui);
        QVERIFY(travail->lier(2, travail->chemin("COM1"))); // a link to the link to the pseudo-terminal
        etape_port(port, ui);
        QVERIFY(port.connected());
        QVERIFY(travail->ecrire("RS232.cfg", "3\r\n4800\r\n"));
        etape_port(port, ui);
        // In order: the dead link's target after the failure, the terminal at the end of COM2 and
        // COM1 once open, and the same one although the file now names port 3.
        QCOMPARE(peripheriques, QStringList({travail->chemin("absent"), pty->chemin(), pty->chemin()}));
    }

    // A link in the folder wins, even a dead one. Without a link, port n falls back to the system
    // device numbered n - 1.
    void eachPortNumberReachesItsDevice() {
        QVERIFY(QFile::link(travail->chemin("absent"), travail->chemin("COM2")));
        QCOMPARE(CommPortDriver::peripherique_resolu(1), pty->chemin());
        QCOMPARE(CommPortDriver::peripherique_resolu(2), travail->chemin("absent"));
        QCOMPARE(CommPortDriver::peripherique_resolu(3), "/dev/ttyS2");
        QCOMPARE(CommPortDriver::peripherique_resolu(4), "/dev/ttyS3");
    }

private:
    std::unique_ptr<Pty> pty;
    std::unique_ptr<Dossier_travail> travail;
};

QTEST_MAIN(TestEtapePort)
#include "test_etape_port.moc"
