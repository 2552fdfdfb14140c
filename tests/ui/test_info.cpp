// The about box: fixed content, sizes and places, how it closes, shown from the help menu.
#include "mmvinfo.h"
#include "outils_fenetre.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

class Test_info : public QObject {
    Q_OBJECT
private slots:
    void contenu();
    void fermeture_data();
    void fermeture();
    void depuis_le_menu();
    void emission_pendant_la_boite();
};

void Test_info::contenu() {
    Tinfo info;
    QVERIFY(!info.isVisible());
    QCOMPARE(info.windowTitle(), "A propos de...");
    QCOMPARE(info.size(), QSize(444, 382));
    QCOMPARE(info.minimumSize(), info.maximumSize());
    QVERIFY(!(info.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(info.windowFlags() & Qt::WindowCloseButtonHint);

    auto* panneau = info.findChild<QFrame*>("Panel1");
    QVERIFY(panneau);
    QCOMPARE(panneau->geometry(), QRect(120, 16, 185, 137));
    QCOMPARE(panneau->frameShadow(), QFrame::Sunken);
    QCOMPARE(panneau->lineWidth(), 2);
    QStringList lignes;
    for (const char* nom : {"ProductName", "Copyright", "Contact", "Version"})
        lignes << panneau->findChild<QLabel*>(nom)->text();
    QCOMPARE(lignes[0], "Simulateur de GPS NMEA");
    QCOMPARE(lignes[3], QStringLiteral("Version ") + SIMU_VERSION + " du " + SIMU_VERSION_DATE);
    QVERIFY(!lignes[1].isEmpty() && !lignes[2].isEmpty());
    QCOMPARE(panneau->findChild<QLabel*>("ProgramIcon")->pixmap().size(), QSize(32, 32));

    auto* ok = info.findChild<QPushButton*>("OKButton");
    QCOMPARE(ok->text(), "OK");
    QCOMPARE(ok->geometry(), QRect(176, 168, 75, 25));
    QVERIFY(ok->isDefault());
    QVERIFY(!ok->icon().isNull());

    const QStringList francais = {
        "Configuration port serie dans le fichier RS232.cfg ",
        "La premiére ligne indique le numéro du port de 1 à 4",
        "La deuxiéme ligne indique la vitesse de transmission",
        "2 stop bit, pas de parite et pas de controle",
        "Si pas de fichier RS232.cfg , par default COM1 et 4800",
    };
    const QStringList anglais = {
        "Serial port configuration in the RS232.cfg file.",
        "The first ligne gives the port number from 1 to 4",
        "The second ligne gives the transmission speed",
        "2 stop bits, no party, no handshake",
        "IF no RS323.cfg file, by default, COM1 and 4800",
    };
    for (int i = 0; i < 5; ++i) {
        auto* fr = info.findChild<QLabel*>(QString("Note_fr%1").arg(i + 1));
        auto* en = info.findChild<QLabel*>(QString("Note_en%1").arg(i + 1));
        QCOMPARE(fr->text(), francais[i]);
        QCOMPARE(fr->pos(), QPoint(104, 200 + 16 * i));
        QCOMPARE(en->text(), anglais[i]);
        QCOMPARE(en->pos(), QPoint(104, 296 + 16 * i));
    }
}

void Test_info::fermeture_data() {
    QTest::addColumn<int>("touche");
    QTest::addColumn<bool>("ferme");
    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    QTest::newRow("space") << int(Qt::Key_Space) << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
}

void Test_info::fermeture() {
    QFETCH(int, touche);
    QFETCH(bool, ferme);
    Tinfo info;
    int resultat = -1;
    QTimer::singleShot(0, &info, [&] {
        QVERIFY(info.isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), info.findChild<QPushButton*>("OKButton"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(touche));
        QTest::qWait(20);
        const bool encore = info.isVisible();
        QCOMPARE(encore, !ferme);
        if (encore)
            info.findChild<QPushButton*>("OKButton")->click();
    });
    resultat = info.exec();
    QCOMPARE(resultat, int(QDialog::Accepted));
    // Hidden, not destroyed: shown again it is the same box.
    QVERIFY(!info.isVisible());
}

void Test_info::depuis_le_menu() {
    Dossier_travail d;
    Fenetre_test f;
    auto* info = new Tinfo(f.fenetre.get());
    f.fenetre->definir_info(info);
    for (int fois = 0; fois < 2; ++fois) {
        bool modale = false;
        QTimer::singleShot(0, info, [&] {
            modale = QApplication::activeModalWidget() == info;
            info->accept();
        });
        f.controle<QAction>("Aproposde1")->trigger();
        QVERIFY(modale);
    }
    QCOMPARE(f.fenetre->findChildren<Tinfo*>().size(), 1);
}

void Test_info::emission_pendant_la_boite() {
    Dossier_travail d;
    Pty pty;
    QVERIFY(d.brancher(1, pty, 4800));
    Fenetre_test f;
    f.controle<QPushButton>("Button1_Init")->click();
    int pendant = 0;
    QTimer::singleShot(0, f.fenetre.get(), [&] {
        f.minuterie->echeance_periode(); // a timed event while the box is open
        pendant = f.fenetre->etat().nb_trames_emises;
        QApplication::activeModalWidget()->close(); // the close box
    });
    f.controle<QAction>("Aproposde1")->trigger();
    QCOMPARE(pendant, 1);
    QVERIFY(!pty.recevoir(1, 1000).isEmpty());
}

QTEST_MAIN(Test_info)
#include "test_info.moc"
