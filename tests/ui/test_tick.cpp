// Manual ticks and what they write: labels, transmit pane, wire, log; their failures.
#include "barre_etat.h"
#include "champ_spin.h"
#include "outils_fenetre.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QByteArray gga = "$GPGGA,140509.00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,*CS";
const QByteArray vtg = "$GPVTG,0.0,T,0.0,M,0.00,N,0.0,K,A*CS";
const QByteArray rmc = "$GPRMC,140509.00,A,4528.2066,N,00205.7045,E,0.00,0.0,150904,-1.6,E,A*CS";

} // namespace

class Test_tick : public QObject {
    Q_OBJECT
private slots:
    void une_trame_de_chaque();
    void selection_data();
    void selection();
    void cases_et_options();
    void limite_du_panneau();
    void texte_tape_dans_le_panneau_data();
    void texte_tape_dans_le_panneau();
    void parametres_vivants();
    void journal_supprime();
    void pas_de_boites_en_cascade();
    void boite_d_erreur();
};

void Test_tick::une_trame_de_chaque() {
    Fenetre_validee v;
    v.tick();
    QVERIFY(v.f.erreurs.isEmpty());
    QCOMPARE(v.label("Label_nb_trames_emises"), "1");
    QCOMPARE(v.label("Label_Heure_Courante"), "14:05:09 (50709s)");
    QCOMPARE(v.label("Label_Altitude_Courante"), "  0.0");
    QCOMPARE(v.label("Label_alt_pieds"), "    0.0");
    QCOMPARE(v.label("Label_distance"), "       0");
    QCOMPARE(v.label("Label_Lat_c_T"), "+45.4701111");
    QCOMPARE(v.label("Label_Long_c_T"), "+002.0950750");
    QCOMPARE(v.label("Label_Lat_courante"), "Lat:   45°N 28' 12.40\"");
    QCOMPARE(v.label("Label_Long_courante"), "Long:   002°E 05' 42.27\"");
    QCOMPARE(lignes(v.tx()), QStringList({gga, vtg, rmc}));
    QCOMPARE(v.f.fenetre->trame_courante(), rmc.toStdString());
    QCOMPARE(v.pty.recevoir(3 * 80, 500), gga + "\r\n" + vtg + "\r\n" + rmc + "\r\n");
    v.tick();
    QCOMPARE(v.dossier.lire("mesure.txt").split('\n').size(), 8); // header, 6 lines, end
    QCOMPARE(v.dossier.lire("mesure.txt").right(rmc.size() + 2), rmc + "\r\n");
}

void Test_tick::selection_data() {
    QTest::addColumn<bool>("gga");
    QTest::addColumn<bool>("vtg");
    QTest::addColumn<bool>("rmc");
    QTest::addColumn<QStringList>("pane");
    QTest::newRow("VTG only") << false << true << false << QStringList({vtg});
    QTest::newRow("GGA and RMC") << true << false << true << QStringList({gga, rmc});
    QTest::newRow("none") << false << false << false << QStringList({""});
}

void Test_tick::selection() {
    QFETCH(bool, gga);
    QFETCH(bool, vtg);
    QFETCH(bool, rmc);
    QFETCH(QStringList, pane);
    Fenetre_validee v;
    v.f.controle<QCheckBox>("CheckBox_GPGGA")->setChecked(gga);
    v.f.controle<QCheckBox>("CheckBox_GPVTG")->setChecked(vtg);
    v.f.controle<QCheckBox>("CheckBox_GPRMC")->setChecked(rmc);
    v.tick();
    QCOMPARE(lignes(v.tx()), pane);
    QByteArray fil, journal = v.dossier.lire("mesure.txt");
    for (const QString& l : pane)
        if (!l.isEmpty())
            fil += l.toLatin1() + "\r\n";
    QCOMPARE(v.pty.recevoir(fil.size(), 500), fil);
    QVERIFY(journal.endsWith("$GPRMC\r\n" + fil));
    QCOMPARE(v.label("Label_nb_trames_emises"), "1"); // a tick all the same
}

// A sentence's box writes its flag of the options' selection; options set from elsewhere show in
// the boxes.
void Test_tick::cases_et_options() {
    Fenetre_validee v;
    QCheckBox* case_gga = v.f.controle<QCheckBox>("CheckBox_GPGGA");
    QCheckBox* case_rmc = v.f.controle<QCheckBox>("CheckBox_GPRMC");
    case_gga->click();
    QVERIFY(!v.f.fenetre->options().trames.GGA);
    QVERIFY(v.f.fenetre->options().trames.VTG && v.f.fenetre->options().trames.RMC);
    Options_sortie o = v.f.fenetre->options();
    o.trames.GGA = true;
    o.trames.RMC = false;
    v.f.fenetre->definir_options(o);
    QVERIFY(case_gga->isChecked());
    QVERIFY(!case_rmc->isChecked());
    v.tick();
    QCOMPARE(lignes(v.tx()), QStringList({gga, vtg}));
}

void Test_tick::limite_du_panneau() {
    Fenetre_validee v;
    QStringList cinq_cents;
    for (int i = 1; i <= 500; ++i)
        cinq_cents << QString("ligne %1").arg(i);
    v.tx()->setPlainText(cinq_cents.join('\n'));
    v.tick();
    QCOMPARE(v.tx()->document()->blockCount(), 503);
    v.tick();
    QCOMPARE(lignes(v.tx()), QStringList({gga, vtg, rmc}));

    // With nothing selected, a full pane is still cleared.
    v.tx()->setPlainText(cinq_cents.join('\n') + "\nune de plus");
    for (const char* nom : {"CheckBox_GPGGA", "CheckBox_GPVTG", "CheckBox_GPRMC"})
        v.f.controle<QCheckBox>(nom)->setChecked(false);
    v.tick();
    QVERIFY(v.tx()->document()->isEmpty());
}

void Test_tick::texte_tape_dans_le_panneau_data() {
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QStringList>("pane");
    // The pane is read-only: what is typed never becomes one of its lines.
    QTest::newRow("no line break") << "abc" << QStringList({gga, vtg, rmc});
    QTest::newRow("ended by Enter") << "abc\n" << QStringList({gga, vtg, rmc});
    QTest::newRow("blank line typed") << "abc\n\n" << QStringList({gga, vtg, rmc});
}

void Test_tick::texte_tape_dans_le_panneau() {
    QFETCH(QString, tape);
    QFETCH(QStringList, pane);
    Fenetre_validee v;
    v.tx()->setFocus();
    for (const QChar c : tape) {
        if (c == '\n')
            QTest::keyClick(v.tx(), Qt::Key_Return);
        else
            QTest::keyClicks(v.tx(), QString(c));
    }
    v.tick();
    QCOMPARE(lignes(v.tx()), pane);
    // Only the sentences go on the wire, never the typed text.
    QCOMPARE(v.pty.recevoir(3 * 80, 500), gga + "\r\n" + vtg + "\r\n" + rmc + "\r\n");
}

void Test_tick::parametres_vivants() {
    Fenetre_validee v;
    auto* vitesse = v.f.controle<Champ_spin>("SpinEdit_V_Verticale");
    vitesse->setFocus();
    vitesse->selectAll();
    QTest::keyClick(vitesse, Qt::Key_Delete); // empty reads as -10 m/s
    v.f.heure = "14:05:10";
    v.tick();
    QCOMPARE(v.label("Label_Altitude_Courante"), "-10.0");
    QCOMPARE(v.label("Label_alt_pieds"), "  -33.0");
    // Editing the initial position changes nothing until the next validation.
    v.f.controle<Champ_spin>("SpinEdit_Lat_degres")->setValue(10);
    v.f.heure = "14:05:11";
    v.tick();
    QCOMPARE(v.label("Label_Lat_c_T"), "+45.4701111");
    QCOMPARE(v.label("Label_Altitude_Courante"), "-20.0");
}

// The log deleted: every sentence is still shown and sent, the status bar says so once in red
// with the file's name, and no box stops anything; the log is never re-created.
void Test_tick::journal_supprime() {
    Fenetre_validee v;
    QVERIFY(QFile::remove("mesure.txt"));
    v.tick();
    QVERIFY(v.f.erreurs.isEmpty());
    QCOMPARE(lignes(v.tx()), QStringList({gga, vtg, rmc}));
    const QByteArray fil = gga + "\r\n" + vtg + "\r\n" + rmc + "\r\n";
    QCOMPARE(v.pty.recevoir(fil.size(), 500), fil);
    auto* barre = v.f.controle<Barre_etat>("StatusBar");
    QVERIFY2(barre->journal().startsWith("mesure.txt : ") && barre->journal().contains("errno 2 "),
             qPrintable(barre->journal()));
    QVERIFY(barre->journal_en_alerte());
    const QString dit = barre->journal();
    v.f.minuterie->echeance_periode();
    QVERIFY(v.f.erreurs.isEmpty());
    QCOMPARE(lignes(v.tx()).size(), 6);
    QCOMPARE(v.pty.recevoir(fil.size(), 500).count("\r\n"), 3);
    QCOMPARE(barre->journal(), dit);
    QVERIFY(!QFile::exists("mesure.txt"));
}

void Test_tick::pas_de_boites_en_cascade() {
    Fenetre_validee v;
    v.f.heure = "xx:05:09"; // a clock text that is no time: the tick fails
    int pendant = -1, rapports = 0;
    v.f.fenetre->definir_rapporteur([&](const QString&) {
        ++rapports;
        if (rapports == 1) {
            // Timed events while this box is open start no tick and open no box.
            const int avant = v.f.fenetre->etat().nb_trames_emises;
            v.f.minuterie->echeance_periode();
            v.f.minuterie->echeance_periode();
            pendant = v.f.fenetre->etat().nb_trames_emises - avant;
        }
    });
    v.tick();
    QCOMPARE(pendant, 0);
    QCOMPARE(rapports, 1);
    QVERIFY(v.f.minuterie->active());
    // Once it is closed the next timed event ticks again.
    v.f.minuterie->echeance_periode();
    QCOMPARE(rapports, 2);
    QCOMPARE(v.f.fenetre->etat().nb_trames_emises, 2);
}

// The error report itself: a modal box "Erreur" with the French text. Timed events that come
// while it is open open no other box; once it is closed the window goes on.
void Test_tick::boite_d_erreur() {
    Fenetre_validee v;
    v.f.fenetre->definir_rapporteur({});
    v.f.heure = "xx:05:09"; // a clock text that is no time: the tick fails
    QStringList boites;
    QMessageBox* premiere = nullptr;
    QTimer veille;
    connect(&veille, &QTimer::timeout, &veille, [&] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!boite || boite == premiere)
            return;
        boites << boite->windowTitle() + ": " + boite->text();
        if (premiere) {
            boite->done(QMessageBox::Ok); // a box too many: counted, closed
            return;
        }
        premiere = boite;
        QCOMPARE(boite->icon(), QMessageBox::Critical);
        for (int fois = 0; fois < 2; ++fois)
            QMetaObject::invokeMethod(
                &veille, [&] { v.f.minuterie->echeance_periode(); }, Qt::QueuedConnection);
        QMetaObject::invokeMethod(
            boite, [boite] { boite->done(QMessageBox::Ok); }, Qt::QueuedConnection);
    });
    veille.start(10);
    v.tick();
    QCOMPARE(boites, QStringList({QString::fromUtf8("Erreur: 'xx' n'est pas une valeur entière correcte")}));
    QCOMPARE(v.f.fenetre->etat().nb_trames_emises, 1);
    // Usable afterwards: the next timed event ticks, and reports again.
    premiere = nullptr;
    v.f.minuterie->echeance_periode();
    QCOMPARE(v.f.fenetre->etat().nb_trames_emises, 2);
    QCOMPARE(boites.size(), 2);
}

QTEST_MAIN(Test_tick)
#include "test_tick.moc"
