// A whole run through the window: COM1 is a pseudo-terminal, validation opens it, three manual
// ticks go out; the far end sees the exact bytes, the panes and the log agree, replies show.
#include "barre_etat.h"
#include "journal.h"
#include "outils_fenetre.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <termios.h>

class Test_bout_en_bout : public QObject {
    Q_OBJECT
private slots:
    void validation_trois_trames_et_reponse();
    void peripherique_perdu_puis_revalidation();
};

namespace {

QByteArray trames(const char* heure) {
    const QByteArray h(heure);
    return "$GPGGA," + h + ".00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,*CS\r\n" +
           "$GPVTG,0.0,T,0.0,M,0.00,N,0.0,K,A*CS\r\n" + "$GPRMC," + h +
           ".00,A,4528.2066,N,00205.7045,E,0.00,0.0,150904,-1.6,E,A*CS\r\n";
}

} // namespace

void Test_bout_en_bout::validation_trois_trames_et_reponse() {
    Dossier_travail d;
    Pty pty;
    QVERIFY(d.brancher(1, pty, 4800));
    Fenetre_test f;
    f.fenetre->show();
    QApplication::setActiveWindow(f.fenetre.get());
    QVERIFY(QTest::qWaitForWindowActive(f.fenetre.get()));

    QTest::mouseClick(f.controle<QPushButton>("Button1_Init"), Qt::LeftButton);
    QCOMPARE(f.controle<Barre_etat>("StatusBar")->texte(), "Port série ouvert");
    QCOMPARE(f.controle<QLabel>("Label23")->text(), "COM1  4800");
    QTRY_COMPARE(QApplication::focusWidget(), f.controle<QPlainTextEdit>("TxMemo"));

    // The line as the driver set it: 4800 baud, 8 bits, no parity, 2 stop bits, no flow control.
    termios t{};
    QCOMPARE(tcgetattr(pty.esclave(), &t), 0);
    QCOMPARE(cfgetospeed(&t), speed_t(B4800));
    QCOMPARE(t.c_cflag & CSIZE, tcflag_t(CS8));
    QVERIFY(!(t.c_cflag & PARENB));
    QVERIFY(t.c_cflag & CSTOPB);
    QVERIFY(!(t.c_cflag & CRTSCTS));
    QVERIFY(!(t.c_iflag & (IXON | IXOFF)));

    QByteArray attendu;
    for (const char* heure : {"140509", "140510", "140511"}) {
        const std::string h(heure);
        f.heure = h.substr(0, 2) + ":" + h.substr(2, 2) + ":" + h.substr(4, 2);
        QTest::mouseClick(f.controle<QPushButton>("Button_update"), Qt::LeftButton);
        attendu += trames(heure);
    }
    QVERIFY(f.erreurs.isEmpty());
    QCOMPARE(pty.recevoir(attendu.size()), attendu);
    QCOMPARE(pty.vider(), QByteArray()); // nothing more, nothing between the ticks

    QStringList sans_fin = QString::fromLatin1(attendu).split("\r\n");
    sans_fin.removeLast();
    QCOMPARE(lignes(f.controle<QPlainTextEdit>("TxMemo")), sans_fin);
    QCOMPARE(d.lire("mesure.txt"),
             QByteArray::fromStdString(identification_programme()) + ligne_entete_attendue + attendu);
    QCOMPARE(f.controle<QLabel>("Label_nb_trames_emises")->text(), "3");
    QCOMPARE(f.controle<QLabel>("Label_Heure_Courante")->text(), "14:05:11 (50711s)");

    // What the equipment sends back shows in the receive pane, line by line.
    QVERIFY(pty.ecrire("$PXXX,OK\r\npartial"));
    auto* rx = f.controle<QPlainTextEdit>("RXMemo");
    QTRY_COMPARE(lignes(rx), QStringList({"$PXXX,OK", "partial"}));
    QVERIFY(pty.ecrire(" line\r"));
    QTRY_COMPARE(lignes(rx), QStringList({"$PXXX,OK", "partial line", ""}));
}

// The far end vanishes: the status bar says so, and the log marks where the line stopped and
// where it resumed; validating again on a device that is back opens it as before.
void Test_bout_en_bout::peripherique_perdu_puis_revalidation() {
    Dossier_travail d;
    auto pty = std::make_unique<Pty>();
    QVERIFY(d.brancher(1, *pty, 4800));
    Fenetre_test f;
    auto* barre = f.controle<Barre_etat>("StatusBar");
    QTest::mouseClick(f.controle<QPushButton>("Button1_Init"), Qt::LeftButton);
    QCOMPARE(barre->texte(), "Port série ouvert");
    auto* manuel = f.controle<QPushButton>("Button_update");
    QTest::mouseClick(manuel, Qt::LeftButton);
    QCOMPARE(pty->recevoir(trames("140509").size()), trames("140509"));
    const QByteArray journal = d.lire("mesure.txt");

    pty->fermer_maitre();
    QTRY_VERIFY_WITH_TIMEOUT(
        (QTest::mouseClick(manuel, Qt::LeftButton), barre->texte() == "Port série perdu"), 5000);
    QVERIFY(f.erreurs.isEmpty());
    const QByteArray perdu = d.lire("mesure.txt");
    QVERIFY(perdu.startsWith(journal));
    QCOMPARE(perdu.count("[sortie COM1 perdue]\r\n"), 1);
    QCOMPARE(perdu.count("[sortie"), 1);

    pty = std::make_unique<Pty>();
    QVERIFY(d.brancher(1, *pty, 4800));
    QTest::mouseClick(f.controle<QPushButton>("Button1_Init"), Qt::LeftButton);
    QCOMPARE(barre->texte(), "Port série ouvert");
    QTest::mouseClick(manuel, Qt::LeftButton);
    QCOMPARE(pty->recevoir(trames("140509").size()), trames("140509"));
    QCOMPARE(d.lire("mesure.txt"), perdu + "[sortie COM1 reprise]\r\n" + trames("140509"));
}

QTEST_MAIN(Test_bout_en_bout)
#include "test_bout_en_bout.moc"
