// The Receiver dialog from its button under the sentence boxes: the sentences beyond the three, the talker,
// the rate and the faults reach the next tick; its captions follow the language; the line-speed warning shows
// in the status bar.
#include "barre_etat.h"
#include "fichier_ini.h"
#include "minuterie_precise_factice.h"
#include "outils_fenetre.h"
#include "puits_serie.h"
#include "reglages_fenetre.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

class Test_recepteur : public QObject {
    Q_OBJECT
private slots:
    void trames_et_talker();
    void cadence_et_alignement();
    void defauts_marques();
    void nombre_tape_compte_une_fois();
    void langue();
    void place_du_bouton();
    void garde_dans_le_fichier();
    void ligne_trop_lente();
};

namespace {

struct Fenetre_recepteur : Lieu, Fenetre_test {
    QStringList changees;
    Fenetre_recepteur() {
        fenetre->sur_option_changee([this](const QString& nom) { changees << nom; });
        controle<QPushButton>("Recepteur1")->click();
    }
    QDialog* dialogue() const { return controle<QDialog>("Recepteur"); }
    template <class T> T* dans(const char* nom) const {
        T* c = dialogue()->findChild<T*>(QString::fromLatin1(nom));
        if (!c)
            qFatal("no control %s", nom);
        return c;
    }
    void valider() {
        QTest::mouseClick(controle<QPushButton>("Button1_Init"), Qt::LeftButton);
        QVERIFY(fenetre->session().puits_serie().ouvert());
        QVERIFY(erreurs.isEmpty());
    }
    QStringList tx() const { return controle<QPlainTextEdit>("TxMemo")->toPlainText().split('\n'); }
};

} // namespace

// Each box ticked and the talker changed take effect at the next tick, in their order.
void Test_recepteur::trames_et_talker() {
    Fenetre_recepteur f;
    QVERIFY(f.dialogue()->isVisible());
    for (const char* nom : {"CheckBox_GPGSA", "CheckBox_GPGSV", "CheckBox_GPGLL", "CheckBox_GPZDA"})
        f.dans<QCheckBox>(nom)->click();
    f.dans<QComboBox>("ComboBox_talker")->setCurrentIndex(1);
    QCOMPARE(f.changees, QStringList({"sentences", "sentences", "sentences", "sentences", "talker"}));
    f.valider();
    QTest::mouseClick(f.controle<QPushButton>("Button_update"), Qt::LeftButton);
    QStringList noms;
    for (const QString& l : f.tx())
        noms << l.left(6);
    QCOMPARE(noms,
             QStringList({"$GNGGA", "$GNGSA", "$GPGSV", "$GPGSV", "$GNVTG", "$GNRMC", "$GNGLL", "$GNZDA"}));
    QCOMPARE(f.pty.vider().count('\n'), 8);
    // Cleared again: the three of today, as before.
    f.dans<QCheckBox>("CheckBox_GPGSV")->click();
    QVERIFY(!f.fenetre->options().trames.GSV);
    QVERIFY(f.fenetre->options().trames.GSA);
}

// A rate ticks the second-locked box and locks it; off again, the operator's choice is back.
void Test_recepteur::cadence_et_alignement() {
    Fenetre_recepteur f;
    auto* cadence = f.dans<QComboBox>("ComboBox_cadence");
    auto* aligne = f.dans<QCheckBox>("CheckBox_aligne_seconde");
    QCOMPARE(cadence->count(), 5);
    QVERIFY(!aligne->isChecked() && aligne->isEnabled());
    cadence->setCurrentIndex(4);
    QCOMPARE(f.fenetre->options().cadence, 10);
    QVERIFY(aligne->isChecked() && !aligne->isEnabled());
    QVERIFY(!f.fenetre->options().aligne_seconde);
    cadence->setCurrentIndex(0);
    QVERIFY(!aligne->isChecked() && aligne->isEnabled());
    aligne->click();
    QVERIFY(f.fenetre->options().aligne_seconde);
    QCOMPARE(f.changees, QStringList({"rate", "rate", "align-second"}));
    // Set by the program: the controls follow, nothing is handed back.
    Options_sortie o;
    o.cadence = 5;
    f.fenetre->definir_options(o);
    QCOMPARE(cadence->currentText(), "5 Hz");
    QVERIFY(aligne->isChecked());
    QCOMPARE(f.changees.size(), 3);
}

// The pane shows which fault hit which sentence; the wire gets the cut bytes.
void Test_recepteur::defauts_marques() {
    Fenetre_recepteur f;
    f.dans<QSpinBox>("SpinBox_coupee")->setValue(2);
    QCOMPARE(f.fenetre->options().defauts.coupee, 2);
    QCOMPARE(f.changees, QStringList({"fault-cut"}));
    f.valider();
    QTest::mouseClick(f.controle<QPushButton>("Button_update"), Qt::LeftButton);
    const QString vtg = "$GPVTG,0.0,T,0.0,M,0.00,N,0.0,K,A*CS";
    QCOMPARE(f.tx().at(1), vtg.left(vtg.size() / 2) + " [défaut : trame coupée]");
    const QByteArray fil = f.pty.vider();
    QVERIFY(fil.contains("\r\n" + vtg.left(vtg.size() / 2).toLatin1() + "\r\n$GPRMC"));
}

// A number typed digit by digit counts once, when it is finished: no fault every 2 sentences on
// the way to 25.
void Test_recepteur::nombre_tape_compte_une_fois() {
    Fenetre_recepteur f;
    f.dialogue()->activateWindow();
    auto* coupee = f.dans<QSpinBox>("SpinBox_coupee");
    coupee->setFocus();
    coupee->selectAll();
    QTest::keyClicks(coupee, "25");
    QCOMPARE(f.fenetre->options().defauts.coupee, 0);
    QVERIFY(f.changees.isEmpty());
    QTest::keyClick(coupee, Qt::Key_Return);
    QCOMPARE(f.fenetre->options().defauts.coupee, 25);
    QCOMPARE(f.changees, QStringList({"fault-cut"}));
    QTest::keyClick(coupee, Qt::Key_Up); // a step counts at once
    QCOMPARE(f.fenetre->options().defauts.coupee, 26);
}

void Test_recepteur::langue() {
    Fenetre_recepteur f;
    QCOMPARE(f.dialogue()->windowTitle(), "Récepteur");
    QCOMPARE(f.dans<QGroupBox>("Groupe_defauts")->title(), "Défauts");
    QTest::mouseClick(f.controle<QRadioButton>("RadioGroup_language_1"), Qt::LeftButton);
    QCOMPARE(f.dialogue()->windowTitle(), "Receiver");
    QCOMPARE(f.dans<QGroupBox>("Groupe_defauts")->title(), "Faults");
    QCOMPARE(f.dans<QCheckBox>("CheckBox_fix_perdu")->text(), "Fix lost");
    QCOMPARE(f.controle<QPushButton>("Recepteur1")->text(), "Receiver...");
    QTest::mouseClick(f.controle<QRadioButton>("RadioGroup_language_0"), Qt::LeftButton);
    QCOMPARE(f.dans<QGroupBox>("Groupe_defauts")->title(), "Défauts");
    QCOMPARE(f.dans<QCheckBox>("CheckBox_aligne_seconde")->text(), "Calé sur la seconde");
    QCOMPARE(f.controle<QPushButton>("Recepteur1")->text(), "Récepteur...");
}

// The button sits in the room left under the three boxes, at the design size and in English:
// inside its group, over none of the controls already there.
void Test_recepteur::place_du_bouton() {
    Fenetre_recepteur f;
    auto* bouton = f.controle<QPushButton>("Recepteur1");
    auto* groupe = f.controle<QWidget>("Panel4");
    QCOMPARE(bouton->parentWidget(), groupe);
    for (int langue : {0, 1}) {
        f.controle<QRadioButton>(langue ? "RadioGroup_language_1" : "RadioGroup_language_0")->click();
        QVERIFY(groupe->rect().contains(bouton->geometry()));
        for (QWidget* autre : groupe->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (autre != bouton)
                QVERIFY2(!autre->geometry().intersects(bouton->geometry()), qPrintable(autre->objectName()));
    }
}

// Set from the dialog: kept in simu_gps.ini, but for the faults, which hold for this run only;
// what the command line set is used, not written.
void Test_recepteur::garde_dans_le_fichier() {
    Fenetre_recepteur f;
    Reglages ligne;
    ligne.options.talker = Talker::GN;
    ligne.imposees.insert("talker");
    brancher_fichier_ini(*f.fenetre, Fichier_ini(), ligne);
    f.controle<QPushButton>("Recepteur1")->click();
    QCOMPARE(f.dans<QComboBox>("ComboBox_talker")->currentText(), "GN");
    f.dans<QComboBox>("ComboBox_cadence")->setCurrentIndex(3);
    f.dans<QCheckBox>("CheckBox_GPGSV")->click();
    f.dans<QSpinBox>("SpinBox_retard")->setValue(20);
    const Lecture_ini lue = Fichier_ini().lire();
    QVERIFY(lue.note.isEmpty());
    QCOMPARE(lue.options.cadence, 5);
    QVERIFY(lue.options.trames.GSV);
    QCOMPARE(lue.options.defauts.retard_ms, 0);
    QCOMPARE(f.fenetre->options().defauts.retard_ms, 20);
    QFile ini(QStringLiteral("simu_gps.ini"));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(!ini.readAll().contains("fault"));
    QVERIFY(lue.options.talker == Talker::GP);
    QVERIFY(f.fenetre->options().talker == Talker::GN);
}

// 10 Hz at 4800 baud: the status bar says the line is too slow, and says no more once the
// bursts fit again.
void Test_recepteur::ligne_trop_lente() {
    Fenetre_recepteur f;
    auto m = std::make_unique<Minuterie_precise_factice>();
    Minuterie_precise_factice* precise = m.get();
    precise->maintenant = a_us(14, 5, 9, 950);
    f.fenetre->session().definir_minuterie_precise(std::move(m));
    f.fenetre->session().definir_horloge_precise([precise] { return precise->instant(); });
    f.dans<QComboBox>("ComboBox_cadence")->setCurrentIndex(4);
    f.valider();
    precise->declencher();
    auto* barre = f.controle<Barre_etat>("StatusBar");
    QVERIFY2(barre->debit().startsWith("Ligne trop lente : "), qPrintable(barre->debit()));
    QCOMPARE(barre->texte(), "Port série ouvert");
    f.dans<QComboBox>("ComboBox_cadence")->setCurrentIndex(1);
    for (int i = 0; i < 5; ++i)
        precise->declencher();
    QVERIFY(barre->debit().isEmpty());
}

QTEST_MAIN(Test_recepteur)
#include "test_recepteur.moc"
