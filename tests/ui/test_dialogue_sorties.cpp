// The Outputs dialog: settings in and out of its fields, refusals that lose nothing, the
// outputs' state shown live, both languages; and the status bar's summary.
#include "dialogue_sorties.h"
#include "groupe_sorties.h"
#include "resume_sorties.h"
#include "serveur_tcp.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

// Tests the dialog from the outside: its widgets are found by object name, filled by simulated key
// presses and clicks, and read back through the emitted settings, the message and the state
// labels. One test checks how typed text becomes settings, another that a refused field emits
// nothing and changes nothing. The other two join the dialog to a real Groupe_sorties, so that
// state texts and the summary come from live sockets and a pseudo-terminal. The group must be
// given to suivre() before its state is expected in the labels.
Q_DECLARE_METATYPE(Reglages_sorties)

namespace {

// Looks the widget up by object name and type together. A wrong name or type ends the whole run
// through qFatal, which is why callers use the result without testing it.
template <class T> T* controle(QWidget& d, const char* nom) {
    T* c = d.findChild<T*>(QLatin1String(nom));
    if (!c) {
        qFatal("control %s missing", nom);
    }
    return c;
}

// Empties the field, then sends one key event per character, so the text goes in as an operator's
// typing would. An empty text sends no key and leaves the field cleared.
void taper(QWidget& d, const char* nom, const QString& texte) {
    auto* c = controle<QLineEdit>(d, nom);
    c->clear();
    QTest::keyClicks(c, texte);
}

// Asking for QAbstractButton lets the same helper serve push buttons and check boxes. On a check
// box a click toggles, so the result depends on the state it was in.
void cliquer(QWidget& d, const char* nom) {
    QTest::mouseClick(controle<QAbstractButton>(d, nom), Qt::LeftButton);
}

QString texte(QWidget& d, const char* nom) {
    return controle<QLabel>(d, nom)->text();
}

// The text fields compared before and after a refusal; a field absent from this list is not
// covered by that check.
const char* const champs[] = {"Sorties_pty_chemin", "Sorties_tcp_adresse", "Sorties_tcp_port",
                              "Sorties_udp_hote", "Sorties_udp_port"};

} // namespace

class Test_dialogue_sorties : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each data row. The spies keep signal arguments as QVariant, so the
    // settings type has to be known to the meta-type system; registering it again changes nothing.
    void init() { qRegisterMetaType<Reglages_sorties>(); }

    void les_champs_lus_donnent_les_reglages_data();
    void les_champs_lus_donnent_les_reglages();
    void un_champ_refuse_ne_perd_rien_data();
    void un_champ_refuse_ne_perd_rien();
    void etat_en_direct_et_derniere_erreur();
    void legendes_et_resume_dans_les_deux_langues();
};

// Each row gives what is typed for the two addresses, then what the settings must hold. The two
// differ where the dialog normalises its input.
void Test_dialogue_sorties::les_champs_lus_donnent_les_reglages_data() {
    QTest::addColumn<QString>("adresse_tcp");
    QTest::addColumn<QString>("hote_udp");
    QTest::addColumn<QString>("adresse_attendue");
    QTest::addColumn<QString>("hote_attendu");
    QTest::newRow("boucle locale") << "127.0.0.1"
                                   << "127.0.0.1"
                                   << "127.0.0.1"
                                   << "127.0.0.1";
    QTest::newRow("tout le réseau, diffusion") << "0.0.0.0"
                                               << "192.168.1.255"
                                               << "0.0.0.0"
                                               << "192.168.1.255";
    // Brackets round an IPv6 address are dropped: "[::1]" typed in the TCP field must come out as
    // "::1", the same as when typed bare in the UDP field.
    QTest::newRow("IPv6 entre crochets ou non") << "[::1]"
                                                << "::1"
                                                << "::1"
                                                << "::1";
    // Spaces round the listening address are trimmed, and the UDP destination may be a host name,
    // which is kept as typed and not turned into an address.
    QTest::newRow("nom d hote") << " 127.0.0.1 "
                                << "localhost"
                                << "127.0.0.1"
                                << "localhost";
    QTest::newRow("multidiffusion") << "127.0.0.1"
                                    << "239.1.2.3"
                                    << "127.0.0.1"
                                    << "239.1.2.3";
}

void Test_dialogue_sorties::les_champs_lus_donnent_les_reglages() {
    QFETCH(QString, adresse_tcp);
    QFETCH(QString, hote_udp);
    QFETCH(QString, adresse_attendue);
    QFETCH(QString, hote_attendu);
    Dialogue_sorties d;
    // The defaults: everything off, the virtual port's link in the working folder, loopback.
    QVERIFY(!controle<QCheckBox>(d, "Sorties_pty")->isChecked());
    // These defaults are read before anything is typed, since the typing below replaces them.
    QCOMPARE(controle<QLineEdit>(d, "Sorties_pty_chemin")->text(), "gps-virtuel");
    QCOMPARE(controle<QLineEdit>(d, "Sorties_tcp_adresse")->text(), "127.0.0.1");
    QCOMPARE(controle<QLineEdit>(d, "Sorties_tcp_port")->text(), "10110");

    // The spy has to exist before Apply is clicked, as it records only what is emitted after its
    // creation.
    QSignalSpy choisis(&d, &Dialogue_sorties::reglages_choisis);
    // Both boxes start unticked, so one click each turns these outputs on. The virtual port's box
    // is left alone on purpose: its path is edited while the output stays off.
    cliquer(d, "Sorties_tcp");
    cliquer(d, "Sorties_udp");
    taper(d, "Sorties_pty_chemin", "/tmp/gps");
    taper(d, "Sorties_tcp_adresse", adresse_tcp);
    taper(d, "Sorties_tcp_port", "2947");
    taper(d, "Sorties_udp_hote", hote_udp);
    taper(d, "Sorties_udp_port", "10111");
    cliquer(d, "Sorties_appliquer");
    QCOMPARE(choisis.size(), 1);
    // Starts from the default settings and changes only what was typed or clicked. The pty flag
    // therefore stays off, while its new path is still expected in the result.
    Reglages_sorties attendu;
    attendu.chemin_pty = "/tmp/gps";
    attendu.tcp = attendu.udp = true;
    attendu.adresse_tcp = adresse_attendue;
    attendu.port_tcp = 2947;
    attendu.hote_udp = hote_attendu;
    attendu.port_udp = 10111;
    // The whole structure is compared, so a setting altered by accident fails here as well as one
    // that was not read.
    QCOMPARE(choisis.first().first().value<Reglages_sorties>(), attendu);
    QVERIFY(d.message().isEmpty());

    // The settings written back into the fields read the same.
    Dialogue_sorties e;
    e.definir_reglages(attendu);
    // The expected side is an optional that holds a value, so a refusal by lire(), which would
    // leave it empty, fails like a wrong setting does.
    QCOMPARE(e.lire(), std::optional(attendu));
}

// One bad entry per row, with the start of the message it must raise. The message names the field
// and, except for the empty link, quotes the text as typed.
void Test_dialogue_sorties::un_champ_refuse_ne_perd_rien_data() {
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<QString>("message");
    // Two spaces count as an empty path, so the check is made on the trimmed text.
    QTest::newRow("lien vide") << "Sorties_pty_chemin"
                               << "  "
                               << "Lien du port série virtuel vide";
    // A name is refused for listening, although the UDP destination accepts the very same
    // "localhost".
    QTest::newRow("adresse TCP, un nom") << "Sorties_tcp_adresse"
                                         << "localhost"
                                         << "Adresse d'écoute TCP refusée : « localhost »";
    QTest::newRow("adresse TCP, octet > 255") << "Sorties_tcp_adresse"
                                              << "127.0.0.256"
                                              << "Adresse d'écoute TCP refusée : « 127.0.0.256 »";
    // This row and the next stand just outside the two ends of the accepted range: 0 is one below
    // 1, and 65536 is one above 65535.
    QTest::newRow("port TCP 0") << "Sorties_tcp_port"
                                << "0"
                                << "Port TCP refusé : « 0 », attendu un nombre de 1 à 65535";
    QTest::newRow("port TCP 65536") << "Sorties_tcp_port"
                                    << "65536"
                                    << "Port TCP refusé : « 65536 »";
    QTest::newRow("port TCP vide") << "Sorties_tcp_port"
                                   << ""
                                   << "Port TCP refusé : «  »";
    QTest::newRow("port TCP lettres") << "Sorties_tcp_port"
                                      << "nmea"
                                      << "Port TCP refusé : « nmea »";
    // A space inside the host is refused, unlike the spaces round an address, which are trimmed.
    QTest::newRow("destination UDP") << "Sorties_udp_hote"
                                     << "mon hote"
                                     << "Destination UDP refusée : « mon hote »";
    QTest::newRow("port UDP négatif") << "Sorties_udp_port"
                                      << "-1"
                                      << "Port UDP refusé : « -1 »";
}

void Test_dialogue_sorties::un_champ_refuse_ne_perd_rien() {
    QFETCH(QString, champ);
    QFETCH(QString, saisie);
    QFETCH(QString, message);
    Dialogue_sorties d;
    // TCP on and port 2947 both differ from the defaults, so a dialog that fell back to its
    // defaults on a refusal would be caught.
    Reglages_sorties r;
    r.tcp = true;
    r.port_tcp = 2947;
    d.definir_reglages(r);
    d.show();
    // Focus and visibility are checked below, and both need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QSignalSpy choisis(&d, &Dialogue_sorties::reglages_choisis);
    // Another field edited first: it must still hold its text after the refusal.
    taper(d, champ == "Sorties_udp_port" ? "Sorties_tcp_port" : "Sorties_udp_port", "4000");
    // Kept in a local because constData() points into it and is used until the end of the test.
    const QByteArray nom = champ.toLatin1();
    taper(d, nom.constData(), saisie);
    // Taken after both edits, so it holds the refused text too: the bad entry must stay in its
    // field for the operator to correct.
    QMap<QString, QString> avant;
    for (const char* c : champs) {
        avant[c] = controle<QLineEdit>(d, c)->text();
    }

    // Apply and OK must refuse alike. The second round starts from the state the first one left,
    // which also shows that a refusal can be repeated without any loss.
    for (const char* bouton : {"Sorties_appliquer", "Sorties_ok"}) {
        cliquer(d, bouton);
        QVERIFY2(d.message().startsWith(message), qPrintable(d.message()));
        QCOMPARE(choisis.size(), 0);
        QVERIFY(d.isVisible()); // OK with a refused field does not close
        // The refused field takes the focus, away from the button just clicked.
        QCOMPARE(QApplication::focusWidget(), controle<QLineEdit>(d, nom.constData()));
        for (const char* c : champs) {
            QCOMPARE(controle<QLineEdit>(d, c)->text(), avant[c]);
        }
        QVERIFY(controle<QCheckBox>(d, "Sorties_tcp")->isChecked());
    }

    // Put right, it goes through and the message goes.
    taper(d, nom.constData(),
          champ.endsWith("_port")    ? "10112"
          : champ.contains("chemin") ? "gps"
                                     : "127.0.0.1");
    // The correction fits the kind of field: a port number, a path or an address. A count of 1
    // then means that the two refused attempts emitted nothing and this one emitted once.
    cliquer(d, "Sorties_ok");
    QCOMPARE(choisis.size(), 1);
    QVERIFY(d.message().isEmpty());
    QVERIFY(!d.isVisible());
}

void Test_dialogue_sorties::etat_en_direct_et_derniere_erreur() {
    QTemporaryDir dossier;
    QTcpServer occupant;
    // Port 0 lets the system pick a free port. This server keeps it, so the TCP output cannot
    // listen there and its failure is certain.
    QVERIFY(occupant.listen(QHostAddress::LocalHost, 0));
    QUdpSocket ecoute;
    // Gives the datagrams a bound port to go to. Nothing reads them here; the count comes from the
    // sender's own state label.
    QVERIFY(ecoute.bind(QHostAddress::LocalHost, 0));
    Reglages_sorties r;
    r.pty = r.tcp = r.udp = true;
    r.chemin_pty = dossier.filePath("gps-virtuel");
    r.port_tcp = occupant.serverPort();
    r.port_udp = ecoute.localPort();
    Groupe_sorties g;
    Dialogue_sorties d;
    d.suivre(&g);
    QCOMPARE(texte(d, "Sorties_tcp_etat"), QString::fromUtf8("État : éteinte"));

    // The dialog applies; its owner hands the settings to the outputs.
    connect(&d, &Dialogue_sorties::reglages_choisis, &g, [&g](const Reglages_sorties& s) { g.appliquer(s); });
    d.definir_reglages(r);
    // The group lives in the same thread, so the signal calls appliquer() directly and the outputs
    // have been tried by the time the click returns. The checks that follow need no waiting.
    cliquer(d, "Sorties_appliquer");
    const QString port = QString::number(r.port_tcp);
    QVERIFY2(texte(d, "Sorties_tcp_erreur").contains("Port TCP " + port),
             qPrintable(texte(d, "Sorties_tcp_erreur")));
    // A failed output reads as closed, which is distinct from the "éteinte" of an output that was
    // not asked for.
    QCOMPARE(texte(d, "Sorties_tcp_etat"), QString::fromUtf8("État : fermé"));
    QVERIFY(texte(d, "Sorties_pty_etat").contains(r.chemin_pty + " -> /dev/pts/"));
    QVERIFY(texte(d, "Sorties_pty_etat").contains(QString::fromUtf8("aucun écouteur")));
    QVERIFY(texte(d, "Sorties_udp_erreur").isEmpty());
    // The two-argument arg() fills %1 and %2 in one pass, then the last call fills %3 with the UDP
    // port. The failed TCP output stays in the summary, marked as such.
    QCOMPARE(resume_sorties(g, Langue::francais),
             QString::fromUtf8(
                 "Sorties : virtuel %1 (aucun écouteur), TCP 127.0.0.1:%2 (en échec), UDP 127.0.0.1:%3 "
                 "(0 datagramme)")
                 .arg(r.chemin_pty, port)
                 .arg(r.port_udp));

    // The port freed and applied again: the state follows the clients and the datagrams by itself.
    occupant.close();
    // The settings are the same as before, yet applying them must try the failed output again and
    // clear its error.
    cliquer(d, "Sorties_appliquer");
    QVERIFY(texte(d, "Sorties_tcp_erreur").isEmpty());
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, r.port_tcp);
    // Waits for the server to have taken the client in before anything is sent, so that both
    // sentences reach it.
    QTRY_COMPARE(texte(d, "Sorties_tcp_etat"), QString::fromUtf8("État : 127.0.0.1:%1, 1 client").arg(port));
    g.envoyer("$GPTXT,01,01,02,a*CS\r\n");
    g.envoyer("$GPTXT,01,01,02,b*CS\r\n");
    QTRY_VERIFY(texte(d, "Sorties_udp_etat").endsWith(", 2 datagrammes"));
    // Each sentence is 22 bytes: 20 characters up to the end of "*CS", plus CR and LF. Two of them
    // make 44.
    QTRY_COMPARE(client.bytesAvailable(), qint64{2 * 22});

    // Turned off from the dialog: shown off, and gone from the summary.
    cliquer(d, "Sorties_tcp");
    cliquer(d, "Sorties_udp");
    cliquer(d, "Sorties_appliquer");
    QCOMPARE(texte(d, "Sorties_tcp_etat"), QString::fromUtf8("État : éteinte"));
    QCOMPARE(resume_sorties(g, Langue::francais),
             QString::fromUtf8("Sorties : virtuel %1 (aucun écouteur)").arg(r.chemin_pty));
    cliquer(d, "Sorties_pty");
    cliquer(d, "Sorties_appliquer");
    // With the last output off the summary is empty, without even its "Sorties :" heading.
    QCOMPARE(resume_sorties(g, Langue::francais), QString());
}

void Test_dialogue_sorties::legendes_et_resume_dans_les_deux_langues() {
    // Written out again here, so a slip in the table shows.
    struct Ligne {
        const char* controle;
        const char* francais;
        const char* anglais;
    };
    const Ligne table[] = {
        {"Sorties_pty", "Port série virtuel", "Virtual serial port"},
        {"Sorties_pty_chemin_legende", "Lien :", "Link:"},
        {"Sorties_tcp", "Serveur TCP", "TCP server"},
        {"Sorties_tcp_adresse_legende", "Adresse d'écoute :", "Listening address:"},
        {"Sorties_tcp_port_legende", "Port :", "Port:"},
        {"Sorties_tcp_note", "127.0.0.1 : cette machine seulement. 0.0.0.0 expose le flux à tout le réseau.",
         "127.0.0.1: this machine only. 0.0.0.0 exposes the stream to the whole network."},
        {"Sorties_udp", "Émetteur UDP", "UDP sender"},
        {"Sorties_udp_hote_legende", "Destination :", "Destination:"},
        {"Sorties_udp_port_legende", "Port :", "Port:"},
        {"Sorties_udp_note", "Une adresse de diffusion ou de multidiffusion est acceptée.",
         "A broadcast or multicast address is accepted."},
        {"Sorties_ok", "OK", "OK"},
        {"Sorties_appliquer", "Appliquer", "Apply"},
        {"Sorties_fermer", "Fermer", "Close"},
    };
    // Looks up any QObject because the table mixes labels, check boxes and push buttons. A missing
    // control gives a text that matches no row, so the comparison fails instead of the run being
    // aborted.
    const auto legende = [](QWidget& d, const char* nom) {
        QObject* o = d.findChild<QObject*>(QLatin1String(nom));
        if (auto* l = qobject_cast<QLabel*>(o))
            return l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(o))
            return b->text();
        return QStringLiteral("<missing>");
    };
    QTemporaryDir dossier;
    Reglages_sorties r;
    r.tcp = r.pty = true;
    r.chemin_pty = dossier.filePath("gps-virtuel");
    // Port 0 goes straight to the group, which opens on a port picked by the system; the dialog
    // itself would refuse it. The real number is read back from the server below.
    r.port_tcp = 0;
    Groupe_sorties g;
    QCOMPARE(g.appliquer(r), QStringList());
    const quint16 port = g.tcp()->port();
    Dialogue_sorties d;
    d.suivre(&g);
    d.definir_reglages(r);
    // Replaces the 0 with an entry that is refused, so that a message is on display when the
    // language changes.
    taper(d, "Sorties_tcp_port", "x");
    cliquer(d, "Sorties_appliquer");
    QVERIFY(!d.message().isEmpty());

    // The dialog starts in French, so each round is a real change, and the last one shows that
    // English comes back after French.
    for (Langue langue : {Langue::anglais, Langue::francais, Langue::anglais}) {
        const bool en = langue == Langue::anglais;
        d.changer_langue(langue);
        QCOMPARE(d.windowTitle(), en ? "Outputs" : "Sorties");
        for (const Ligne& l : table) {
            QCOMPARE(legende(d, l.controle), QString::fromUtf8(en ? l.anglais : l.francais));
        }
        QVERIFY(d.message().isEmpty()); // a refusal is not left in the other language
        QCOMPARE(texte(d, "Sorties_udp_etat"), en ? "State: off" : QString::fromUtf8("État : éteinte"));
        QCOMPARE(
            resume_sorties(g, langue),
            (en ? QStringLiteral("Outputs: virtual %1 (no listener), TCP 127.0.0.1:%2 (0 client)")
                : QString::fromUtf8("Sorties : virtuel %1 (aucun écouteur), TCP 127.0.0.1:%2 (0 client)"))
                .arg(r.chemin_pty)
                .arg(port));
    }
    // The bad "x" is still in the field after three language changes, and the refusal is now
    // worded in the language chosen last.
    cliquer(d, "Sorties_appliquer");
    QVERIFY2(d.message().startsWith("TCP port refused: \"x\""), qPrintable(d.message()));
}

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_MAIN(Test_dialogue_sorties)
#include "test_dialogue_sorties.moc"
