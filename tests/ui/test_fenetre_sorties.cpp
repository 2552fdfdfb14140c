// The outputs from the window: chosen in the Outputs dialog of the Options menu, fed with the
// serial port's sentences, their listeners' bytes in the RX pane, turned off and on while the
// run goes on, a failure shown without stopping anything; nothing of it when all are off.
#include "barre_etat.h"
#include "dialogue_sorties.h"
#include "emetteur_udp.h"
#include "gpsd_test.h"
#include "groupe_sorties.h"
#include "libelle_chemin.h"
#include "outils_fenetre.h"
#include "puits_pty.h"
#include "reglages_fenetre.h"
#include "serveur_tcp.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

#include <fcntl.h>
#include <poll.h>

namespace {

// Runs the whole window against real listeners: a pseudo-terminal as the serial port, a reader on
// the virtual port's link, TCP clients and a bound UDP socket. Settings come in through the
// dialog, definir_sorties() or the ini file with the command line; a tick, started by a button or
// by the test timer, then goes to the serial port and to the open outputs. This constant is one
// such tick, three sentences long, and the byte counts and comparisons rest on it. Listeners must
// be attached before the tick they are to receive.
const QByteArray tick_attendu = "$GPGGA,140509.00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,*CS\r\n"
                                "$GPVTG,0.0,T,0.0,M,0.00,N,0.0,K,A*CS\r\n"
                                "$GPRMC,140509.00,A,4528.2066,N,00205.7045,E,0.00,0.0,150904,-1.6,E,A*CS\r\n";

// What a listener of the virtual port's link reads within a while.
QByteArray lire_lien(int fd, qsizetype n) {
    QByteArray lu;
    char tampon[4096];
    while (lu.size() < n) {
        pollfd p{fd, POLLIN, 0};
        // Covers both a timeout (0) and an error (-1). Polling first keeps the read from blocking
        // for good on a descriptor opened in blocking mode.
        if (::poll(&p, 1, 2000) <= 0)
            break;
        const ssize_t k = ::read(fd, tampon, sizeof tampon);
        if (k <= 0)
            break;
        lu.append(tampon, k);
    }
    return lu;
}

// Goes through the menu action as an operator would. The call comes back with the dialog still
// open, so the test can fill it in; a dialog that did not show ends the run.
Dialogue_sorties* ouvrir_dialogue(Fenetre_test& f) {
    f.controle<QAction>("Sorties1")->trigger();
    auto* d = f.controle<Dialogue_sorties>("Sorties");
    if (!d->isVisible())
        qFatal("Outputs dialog not shown");
    return d;
}

// Sets the box to a given state instead of toggling it, so the caller need not know how it stood.
// Nothing reaches the outputs until Apply or OK is clicked.
void cocher(QWidget* d, const char* nom, bool coche) {
    d->findChild<QCheckBox*>(nom)->setChecked(coche);
}

// Replaces the text in one go, without key events; how the fields take typing is not the subject
// here.
void poser(QWidget* d, const char* nom, const QString& texte) {
    d->findChild<QLineEdit*>(nom)->setText(texte);
}

void cliquer(QWidget* d, const char* nom) {
    QTest::mouseClick(d->findChild<QPushButton*>(nom), Qt::LeftButton);
}

} // namespace

// Each test declares its working folder before its window, so the window and its outputs are gone
// before the folder is.
class Test_fenetre_sorties : public QObject {
    Q_OBJECT
private slots:
    void choisies_nourries_coupees_et_rendues();
    void une_sortie_en_echec_n_arrete_rien();
    void toutes_eteintes();
    void textes_selon_la_langue();
    void fichier_ini_et_ligne_de_commande();
};

void Test_fenetre_sorties::choisies_nourries_coupees_et_rendues() {
    Dossier_travail dossier;
    Pty pty;
    QVERIFY(dossier.brancher(1, pty, 4800));
    Fenetre_test f;
    f.fenetre->show();
    QList<Reglages_sorties> choisis;
    // Keeps a copy of the settings each time the dialog applies some, so the number of
    // applications can be checked at the end.
    f.fenetre->sur_sorties_choisies([&](const Reglages_sorties& r) { choisis << r; });
    QUdpSocket ecoute_udp;
    QVERIFY(ecoute_udp.bind(QHostAddress::LocalHost, 0));
    // A definite port is needed because the dialog accepts only 1 to 65535, so the system cannot
    // be left to choose through 0.
    const quint16 port_tcp = port_libre();

    Dialogue_sorties* d = ouvrir_dialogue(f);
    QCOMPARE(d->windowTitle(), "Sorties");
    cocher(d, "Sorties_pty", true);
    cocher(d, "Sorties_tcp", true);
    poser(d, "Sorties_tcp_port", QString::number(port_tcp));
    cocher(d, "Sorties_udp", true);
    poser(d, "Sorties_udp_port", QString::number(ecoute_udp.localPort()));
    cliquer(d, "Sorties_ok");
    QVERIFY(!d->isVisible());
    QCOMPARE(choisis.size(), 1);
    QVERIFY(choisis[0].pty && choisis[0].tcp && choisis[0].udp);
    QCOMPARE(choisis[0].port_tcp, port_tcp);

    // Open before validation, so the listeners can attach first.
    const QString lien = dossier.chemin("gps-virtuel");
    // O_NOCTTY keeps this terminal from becoming the test's controlling terminal. The link is
    // opened for writing too, since the listener answers further down.
    const int fd = ::open(QFile::encodeName(lien).constData(), O_RDWR | O_NOCTTY);
    QVERIFY(fd >= 0);
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, port_tcp);
    // This only tells that the connection is made on the client's side. The server takes it in
    // when the event loop runs, hence the repeated tries on the status bar below.
    QVERIFY(client.waitForConnected(5000));
    auto* barre = f.controle<Barre_etat>("StatusBar");
    QTRY_VERIFY2(barre->sorties().contains(QStringLiteral("TCP 127.0.0.1:%1 (1 client)").arg(port_tcp)),
                 qPrintable(barre->sorties()));
    QTRY_VERIFY(barre->sorties().contains(QString::fromUtf8("virtuel gps-virtuel (écouteur branché)")));

    QTest::mouseClick(f.controle<QPushButton>("Button1_Init"), Qt::LeftButton);
    QCOMPARE(barre->texte(), QString::fromUtf8("Port série ouvert"));
    // One click sends exactly one tick, which the count of 3 at the end of the test relies on.
    QTest::mouseClick(f.controle<QPushButton>("Button_update"), Qt::LeftButton);
    QCOMPARE(pty.lire(tick_attendu.size()), tick_attendu); // the serial port as ever
    // Read with plain system calls, which do not run Qt's event loop: the tick must already have
    // been written to the virtual port when the click returned.
    QCOMPARE(lire_lien(fd, tick_attendu.size()), tick_attendu);
    QTRY_COMPARE(client.bytesAvailable(), tick_attendu.size());
    QCOMPARE(client.readAll(), tick_attendu);
    QByteArray datagrammes;
    QTRY_VERIFY(ecoute_udp.hasPendingDatagrams());
    // Joins datagrams until a whole tick is in or a wait fails. How the tick is cut into datagrams
    // does not matter here, only that the bytes and their order are right.
    while (datagrammes.size() < tick_attendu.size() &&
           QTest::qWaitFor([&] { return ecoute_udp.hasPendingDatagrams(); }))
        datagrammes += ecoute_udp.receiveDatagram().data();
    QCOMPARE(datagrammes, tick_attendu);
    QVERIFY(f.erreurs.isEmpty());

    // What the listeners send back shows in the RX pane, as the serial port's replies do.
    auto* rx = f.controle<QPlainTextEdit>("RXMemo");
    client.write("$PTCP,1\r");
    QTRY_VERIFY(rx->toPlainText().contains("$PTCP,1"));
    // The 8 is the length of "$PPTY,2" plus its carriage return.
    QVERIFY(::write(fd, "$PPTY,2\r", 8) == 8);
    QTRY_VERIFY(rx->toPlainText().contains("$PPTY,2"));

    // TCP turned off while running: its client is let go, the others go on.
    d = ouvrir_dialogue(f);
    // Only this box changes. The others still show what is in force, so applying must leave the
    // virtual port and its open listener undisturbed.
    cocher(d, "Sorties_tcp", false);
    cliquer(d, "Sorties_appliquer");
    QTRY_COMPARE(client.state(), QAbstractSocket::UnconnectedState);
    QVERIFY(!barre->sorties().contains("TCP"));
    QTest::mouseClick(f.controle<QPushButton>("Button_update"), Qt::LeftButton);
    QCOMPARE(pty.lire(tick_attendu.size()), tick_attendu);
    // The descriptor opened before the change still reads the tick, which shows that the virtual
    // port was not closed and reopened.
    QCOMPARE(lire_lien(fd, tick_attendu.size()), tick_attendu);

    // On again: a new client gets the next tick whole.
    cocher(d, "Sorties_tcp", true);
    // Apply left the dialog open, so the same pointer serves again without going through the menu.
    cliquer(d, "Sorties_appliquer");
    QTcpSocket revenu;
    revenu.connectToHost(QHostAddress::LocalHost, port_tcp);
    QVERIFY(revenu.waitForConnected(5000));
    // Without this wait the tick could leave before the server has taken the new client in, and
    // the client would miss part or all of it.
    QTRY_COMPARE(f.fenetre->sorties().tcp()->clients(), 1);
    QTest::mouseClick(f.controle<QPushButton>("Button_update"), Qt::LeftButton);
    QCOMPARE(pty.lire(tick_attendu.size()), tick_attendu);
    QTRY_COMPARE(revenu.bytesAvailable(), tick_attendu.size());
    QCOMPARE(revenu.readAll(), tick_attendu);
    // One OK and two Apply clicks make three applications; the three ticks counted next are the
    // three clicks on the update button.
    QCOMPARE(choisis.size(), 3);
    QCOMPARE(f.fenetre->etat().nb_trames_emises, 3);
    QVERIFY(f.erreurs.isEmpty());

    // Off before the window goes: the link is removed.
    ::close(fd);
    // The box is cleared but not applied, so that the Close button can be seen to discard the
    // change.
    cocher(d, "Sorties_pty", false);
    cliquer(d, "Sorties_fermer");
    QVERIFY(QFileInfo(lien).isSymLink()); // Close applies nothing
    d = ouvrir_dialogue(f);
    QVERIFY(d->findChild<QCheckBox*>("Sorties_pty")->isChecked()); // and shows what is in force
    // Destroys the window while the virtual port is still on, so removing the link is left to the
    // window's own destruction.
    f.fenetre.reset();
    // Tests for the link itself: exists() follows links, and would also say no for one left behind
    // with its target gone.
    QVERIFY(!QFileInfo(lien).isSymLink());
}

void Test_fenetre_sorties::une_sortie_en_echec_n_arrete_rien() {
    Dossier_travail dossier;
    Pty pty;
    QVERIFY(dossier.brancher(1, pty, 4800));
    QTcpServer occupant;
    // Holds the port for the whole test, so the TCP output fails at once and stays in failure
    // while the ticks go out.
    QVERIFY(occupant.listen(QHostAddress::LocalHost, 0));
    QUdpSocket ecoute_udp;
    QVERIFY(ecoute_udp.bind(QHostAddress::LocalHost, 0));
    Fermeture_boites boites;
    Fenetre_test f;
    f.fenetre->show();
    Reglages_sorties r;
    r.tcp = r.udp = true;
    r.port_tcp = occupant.serverPort();
    r.port_udp = ecoute_udp.localPort();
    // Gives the settings to the window directly, without the dialog. The outputs are tried during
    // the call, so the failure can be read from the status bar without waiting.
    f.fenetre->definir_sorties(r);
    const QString echec = QString::fromUtf8("Port TCP %1 déjà utilisé (127.0.0.1)").arg(r.port_tcp);
    auto* barre = f.controle<Barre_etat>("StatusBar");
    QVERIFY2(barre->sorties().contains(QStringLiteral("TCP 127.0.0.1:%1 (en échec)").arg(r.port_tcp)),
             qPrintable(barre->sorties()));
    // The summary ends with the reason for the failure, and the same wording is expected in the
    // dialog at the end.
    QVERIFY(barre->sorties().endsWith(echec));

    f.minuterie->activer();
    QTest::mouseClick(f.controle<QPushButton>("Button1_Init"), Qt::LeftButton);
    // Three periods elapse by hand, so the test does not depend on real time.
    for (int i = 0; i < 3; ++i)
        f.minuterie->echeance_periode();
    QCOMPARE(f.fenetre->etat().nb_trames_emises, 3);
    // Three ticks of three sentences give nine line ends.
    QCOMPARE(pty.lire(3 * tick_attendu.size()).count('\n'), 9);
    // One datagram goes out per sentence, so the same nine are counted. The type is spelled out
    // because QCOMPARE needs both sides alike.
    QTRY_COMPARE(f.fenetre->sorties().udp()->datagrammes(), qint64{9});
    QVERIFY(f.minuterie->active());
    QVERIFY(f.erreurs.isEmpty());
    QVERIFY(boites.textes.isEmpty()); // the serial port's boxes only
    Dialogue_sorties* d = ouvrir_dialogue(f);
    QCOMPARE(d->findChild<QLabel*>("Sorties_tcp_erreur")->text(),
             QString::fromUtf8("Dernière erreur : ") + echec);
}

void Test_fenetre_sorties::toutes_eteintes() {
    Dossier_travail dossier;
    Fenetre_test f;
    f.fenetre->show();
    auto* barre = f.controle<Barre_etat>("StatusBar");
    // Default settings have every output off.
    f.fenetre->definir_sorties({});
    QVERIFY(!barre->findChild<QLabel*>("StatusBar_sorties")); // the bar as it always was
    QVERIFY(!f.fenetre->sorties().ouvert());
    QVERIFY(!QFileInfo::exists("gps-virtuel"));

    // The menu entry and an open dialog follow the language.
    Dialogue_sorties* d = ouvrir_dialogue(f);
    auto* action = f.controle<QAction>("Sorties1");
    QCOMPARE(action->text(), "Sorties");
    // Button 1 is English and button 0 French. The dialog is open meanwhile and must be retitled
    // in place, not just at its next opening.
    QTest::mouseClick(f.controle<QButtonGroup>("RadioGroup_language")->button(1), Qt::LeftButton);
    QCOMPARE(action->text(), "Outputs");
    QCOMPARE(d->windowTitle(), "Outputs");
    QTest::mouseClick(f.controle<QButtonGroup>("RadioGroup_language")->button(0), Qt::LeftButton);
    QCOMPARE(action->text(), "Sorties");
    QCOMPARE(d->windowTitle(), "Sorties");
}

// What the outputs say (their states in the dialog, the status bar's summary, the folder) is
// in the language of the buttons, and changes with them; the port's own text does not.
void Test_fenetre_sorties::textes_selon_la_langue() {
    Dossier_travail dossier;
    Fenetre_test f;
    f.fenetre->show();
    // Nobody connects to this port: the test needs an output that is open and has no client.
    const quint16 port_tcp = port_libre();
    Reglages_sorties r;
    r.pty = true;
    r.tcp = true;
    r.port_tcp = port_tcp;
    f.fenetre->definir_sorties(r);
    Dialogue_sorties* d = ouvrir_dialogue(f);
    auto* barre = f.controle<Barre_etat>("StatusBar");
    auto* dossier_barre = barre->findChild<Libelle_chemin*>("StatusBar_dossier");
    // Reads the label afresh at each call, so the same helper serves before and after a change of
    // language.
    const auto etat = [d](const char* nom) { return d->findChild<QLabel*>(nom)->text(); };
    const QString tcp = QStringLiteral("127.0.0.1:%1").arg(port_tcp);

    // The dialog words a count of zero as "aucun client", while the status bar's summary below
    // writes "0 client".
    QCOMPARE(etat("Sorties_tcp_etat"), QString::fromUtf8("État : %1, aucun client").arg(tcp));
    QVERIFY2(etat("Sorties_pty_etat").endsWith(QString::fromUtf8(", aucun écouteur")),
             qPrintable(etat("Sorties_pty_etat")));
    QCOMPARE(etat("Sorties_udp_etat"), QString::fromUtf8("État : éteinte"));
    QCOMPARE(barre->sorties(),
             QString::fromUtf8("Sorties : virtuel gps-virtuel (aucun écouteur), TCP %1 (0 client)").arg(tcp));
    QVERIFY(dossier_barre->texte_complet().startsWith(QString::fromUtf8("Dossier : ")));

    // Nothing happens to the outputs here, so the texts must be redone by the change of language
    // alone and not wait for the next change of state.
    QTest::mouseClick(f.controle<QButtonGroup>("RadioGroup_language")->button(1), Qt::LeftButton);
    QCOMPARE(etat("Sorties_tcp_etat"), QStringLiteral("State: %1, no client").arg(tcp));
    QVERIFY2(etat("Sorties_pty_etat").endsWith(", no listener"), qPrintable(etat("Sorties_pty_etat")));
    QCOMPARE(etat("Sorties_udp_etat"), "State: off");
    QCOMPARE(barre->sorties(),
             QStringLiteral("Outputs: virtual gps-virtuel (no listener), TCP %1 (0 client)").arg(tcp));
    QVERIFY(dossier_barre->texte_complet().startsWith("Folder: "));
    QCOMPARE(barre->texte(), "Port serie Disconnected");

    // "other" is French again.
    QTest::mouseClick(f.controle<QButtonGroup>("RadioGroup_language")->button(2), Qt::LeftButton);
    QCOMPARE(etat("Sorties_tcp_etat"), QString::fromUtf8("État : %1, aucun client").arg(tcp));
    QVERIFY(dossier_barre->texte_complet().startsWith(QString::fromUtf8("Dossier : ")));
}

// The file's outputs open at start-up with the command line's in their place; what the dialog
// applies is written back, what the command line gave is not written at start-up.
void Test_fenetre_sorties::fichier_ini_et_ligne_de_commande() {
    Dossier_travail dossier;
    QUdpSocket ecoute_udp;
    QVERIFY(ecoute_udp.bind(QHostAddress::LocalHost, 0));
    const quint16 port_fichier = port_libre();
    // The file turns on the virtual port and TCP and says nothing of UDP, so UDP can only come
    // from the command line.
    const QByteArray fichier = "[outputs]\npty=on\npty_link=du-fichier\ntcp=on\ntcp_listen=127.0.0.1:" +
                               QByteArray::number(port_fichier) + "\n";
    QVERIFY(dossier.ecrire("simu_gps.ini", fichier));
    const quint16 port_ligne = port_libre();
    Reglages r;
    // The option's value may be a port alone, as here, which leaves the address at its default, or
    // an address and a port, as in the next line.
    QVERIFY(lire_option_sortie("tcp", QString::number(port_ligne), r.sorties));
    QVERIFY(lire_option_sortie("udp", QStringLiteral("127.0.0.1:%1").arg(ecoute_udp.localPort()), r.sorties));
    {
        // The inner block ends the window's life before the file is read back below.
        Fenetre_test f;
        // Opens the outputs from the file with the settings in r taking precedence: TCP is in
        // both, the virtual port only in the file, UDP only in r.
        brancher_fichier_ini(*f.fenetre, Fichier_ini(), r);
        Groupe_sorties& g = f.fenetre->sorties();
        QVERIFY(g.pty() && g.pty()->ouvert());
        QCOMPARE(g.pty()->chemin(), "du-fichier");
        QVERIFY(QFileInfo("du-fichier").isSymLink());
        QCOMPARE(g.tcp()->port(), port_ligne); // the command line's, not the file's
        QVERIFY(g.udp() && g.udp()->ouvert());
        // Compared byte for byte: opening the outputs at start-up must not rewrite the file.
        QCOMPARE(dossier.lire("simu_gps.ini"), fichier);

        Dialogue_sorties* d = ouvrir_dialogue(f);
        // The dialog shows the port in force, which is the command line's. Applying any change
        // will therefore carry that port into the file.
        QCOMPARE(d->findChild<QLineEdit*>("Sorties_tcp_port")->text(), QString::number(port_ligne));
        cocher(d, "Sorties_pty", false);
        // OK applies the full set of fields, not only the box just cleared, so all the outputs'
        // settings are written.
        cliquer(d, "Sorties_ok");
        QVERIFY(!QFileInfo("du-fichier").isSymLink());
    }
    QSettings ini(dossier.chemin("simu_gps.ini"), QSettings::IniFormat);
    QCOMPARE(ini.value("outputs/pty").toString(), "off");
    // The link's name is kept although the output is now off, so turning it on again finds the
    // same path.
    QCOMPARE(ini.value("outputs/pty_link").toString(), "du-fichier");
    // The command line's port has replaced the file's, because it was in the dialog when the
    // operator applied.
    QCOMPARE(ini.value("outputs/tcp_listen").toString(), QStringLiteral("127.0.0.1:%1").arg(port_ligne));
    QCOMPARE(ini.value("outputs/udp").toString(), "on");
}

// As the test class is declared in this .cpp file, its generated .moc has to be included after it.
QTEST_MAIN(Test_fenetre_sorties)
#include "test_fenetre_sorties.moc"
