// Scenarios in the window: opened from a file (refused whole, or applied through the controls
// with its timeline), shown with what is done and what comes next, saved, and run headless to
// the same sentences.
#include "champ_spin.h"
#include "commande_rejeu.h"
#include "outils_fenetre.h"
#include "rejeu_session.h"
#include "scenario_fenetre.h"
#include "session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Speed 0: the position does not depend on the time the bursts leave at.
const QByteArray scenario = "; written for this test\n[scenario]\nheading=45.3\nsentences=GGA,RMC\n"
                            "lat=48:23:00.00N\n[timeline]\n2=fault-nofix\n"
                            "3=fault-nofix=off heading=90 talker=GN\n5=stop\n";

// The sentences without their time field.
QStringList sans_heure(const QStringList& lignes) {
    QStringList l;
    for (const QString& ligne : lignes) {
        QStringList champs = ligne.trimmed().split(',');
        if (champs.size() > 2 && champs[0].startsWith('$')) {
            champs.removeAt(1);
            l << champs.join(',');
        }
    }
    return l;
}

} // namespace

class Test_scenario_fenetre : public QObject {
    Q_OBJECT

    // The scenario opened, validated, then a burst a second, the clock and the timeline's time
    // moved on by one second before each, until its stop; what the serial line got.
    static QStringList executer(Fenetre_test& f, const Pty& pty, int64_t& secondes) {
        f.fenetre->session().definir_temps([&secondes] { return secondes * 1000; });
        f.fenetre->valider_sans_attendre();
        while (f.minuterie->active() && secondes < 100) {
            ++secondes;
            f.heure = QTime(14, 5).addSecs(static_cast<int>(secondes)).toString("HH:mm:ss").toStdString();
            f.minuterie->echeance_periode();
        }
        return QString::fromLatin1(pty.lire_tout()).split('\n');
    }

private slots:
    void ouvert_puis_execute() {
        Dossier_travail d;
        Pty pty;
        QVERIFY(d.brancher(1, pty, 4800));
        QVERIFY(d.ecrire("essai.ini", scenario));
        Fenetre_test f;
        QVERIFY(f.fenetre->scenario().ouvrir(d.chemin("essai.ini")));
        QCOMPARE(f.controle<Champ_spin>("SpinEdit_route")->value(), 45);
        QVERIFY(!f.controle<QCheckBox>("CheckBox_GPVTG")->isChecked());
        QCOMPARE(f.fenetre->scenario().recents(), QStringList({d.chemin("essai.ini")}));
        QCOMPARE(f.controle<QMenu>("Scenarios_recents")->actions().size(), 1);
        QVERIFY(f.controle<QDialog>("Chronologie")->isVisible());
        QCOMPARE(f.fenetre->scenario().texte_prochain(), "La chronologie part à la validation");

        QVERIFY(f.fenetre->scenario().enregistrer(d.chemin("sauve.ini")));
        int64_t secondes = 0;
        const QStringList tx = sans_heure(executer(f, pty, secondes));
        QVERIFY(f.erreurs.isEmpty());
        // Four bursts: the stop at 5 s leaves that one out.
        QCOMPARE(tx.size(), 8);
        QVERIFY2(tx[0].startsWith("$GPGGA,") && tx[0].contains(",N,00205.7045,E,1,"), qPrintable(tx[0]));
        QVERIFY2(tx[2].startsWith("$GPGGA,,,,,0,"), qPrintable(tx[2]));
        QVERIFY2(tx[5].startsWith("$GNRMC,A,") && tx[5].contains(",0.00,90.0,"), qPrintable(tx[5]));
        // Through the window's own controls.
        QCOMPARE(f.controle<Champ_spin>("SpinEdit_route")->value(), 90);
        auto* table = f.controle<QTableWidget>("Table_chronologie");
        QCOMPARE(table->rowCount(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(table->item(i, 2)->text(), "oui");
        QCOMPARE(f.fenetre->scenario().texte_prochain(), "Plus aucun changement");
        QVERIFY(!f.minuterie->active());

        // Saved before the run, then run without a window: the same sentences, the time
        // fields aside.
        QProcess p;
        p.setWorkingDirectory(d.racine());
        p.start(SIMU_PROGRAMME, {"--headless", "--stdout", "--no-ini", "--scenario=sauve.ini"});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(sans_heure(QString::fromLatin1(p.readAllStandardOutput()).split('\n')), tx);
    }

    // The receiver status set at opening and changed by the timeline through the window's
    // controls; saved and run headless, the same sentences.
    void etat_du_recepteur() {
        Dossier_travail d;
        Pty pty;
        QVERIFY(d.brancher(1, pty, 4800));
        QVERIFY(d.ecrire("etat.ini",
                         "[scenario]\nsentences=GGA,RMC\nsatellites=7\nhdop=1.2\nfix=invalid\n"
                         "mode=D\n[timeline]\n2=fix=valid satellites=3 hdop=0.8 mode=N\n4=stop\n"));
        Fenetre_test f;
        QVERIFY(f.fenetre->scenario().ouvrir(d.chemin("etat.ini")));
        QCOMPARE(f.controle<Champ_spin>("SpinEdit_Nb_sat")->value(), 7);
        QCOMPARE(f.controle<Champ_spin>("SpinEdit_HDOP_1")->value(), 1);
        QCOMPARE(f.controle<Champ_spin>("SpinEdit_HDOP_2")->value(), 2);
        QCOMPARE(f.controle<QComboBox>("TComboBox_trame_valide")->currentText(), "N");
        QCOMPARE(f.controle<QComboBox>("ComboBox_mode_indicator")->currentText(), "Differential");
        QVERIFY(f.fenetre->scenario().enregistrer(d.chemin("etat_sauve.ini")));
        int64_t secondes = 0;
        const QStringList tx = sans_heure(executer(f, pty, secondes));
        QVERIFY(f.erreurs.isEmpty());
        QCOMPARE(tx.size(), 6);
        // Quality, satellites and HDOP of GGA; status and mode of RMC.
        const auto champs = [&tx](int i, QList<int> n) {
            const QStringList c = tx[i].section('*', 0, 0).split(',');
            QStringList l;
            for (int k : n)
                l << c.value(k < 0 ? c.size() + k : k);
            return l.join(',');
        };
        QCOMPARE(champs(0, {0, 5, 6, 7}), "$GPGGA,0,07,1.2");
        QCOMPARE(champs(1, {0, 1, -1}), "$GPRMC,V,D");
        QCOMPARE(champs(2, {0, 5, 6, 7}), "$GPGGA,1,03,0.8");
        QCOMPARE(champs(3, {0, 1, -1}), "$GPRMC,A,N");
        QCOMPARE(f.controle<QComboBox>("ComboBox_mode_indicator")->currentText(), "Not_valid_data");
        QCOMPARE(f.controle<Champ_spin>("SpinEdit_Nb_sat")->value(), 3);

        QProcess p;
        p.setWorkingDirectory(d.racine());
        p.start(SIMU_PROGRAMME, {"--headless", "--stdout", "--no-ini", "--scenario=etat_sauve.ini"});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(sans_heure(QString::fromLatin1(p.readAllStandardOutput()).split('\n')), tx);
    }

    // A replay named from the scenario's folder, paused and resumed by the timeline through the
    // bar's button, then stopped by it as by the bar's stop: the controls usable again.
    void rejeu_de_la_chronologie() {
        Dossier_travail d;
        Pty pty;
        QVERIFY(d.brancher(1, pty, 9600));
        QVERIFY(QDir(d.racine()).mkpath("sc"));
        QByteArray log;
        for (int i = 0; i < 60; ++i) {
            const QByteArray corps = "GPGGA,1200" + QByteArray::number(i).rightJustified(2, '0') +
                                     ".00,4528.2066,N,00205.7045,E,1,08,0.9,10.0,M,47.9,M,,";
            char s = 0;
            for (char c : corps)
                s ^= c;
            log += '$' + corps + '*' +
                   QByteArray::number(static_cast<uchar>(s), 16).toUpper().rightJustified(2, '0') + "\r\n";
        }
        QVERIFY(d.ecrire("sc/journal.nmea", log));
        QVERIFY(d.ecrire("sc/rejeu.ini", "[scenario]\nreplay=journal.nmea\nspeedup=10\n[timeline]\n"
                                         "0.3=replay-pause\n1=replay-pause=off\n1.5=stop\n"));
        Fenetre_test f;
        QVERIFY(f.fenetre->scenario().ouvrir(d.chemin("sc/rejeu.ini")));
        const auto etat = [&] { return f.fenetre->rejeu().rejeu()->etat(); };
        QVERIFY(f.fenetre->rejeu().rejeu());
        auto* pause = f.controle<QPushButton>("Rejeu_pause");
        QVERIFY(QTest::qWaitFor([&] { return etat() == Rejeu_session::Etat::en_pause; }, 20000));
        QCOMPARE(pause->text(), "Reprendre");
        const uint64_t avant = f.fenetre->rejeu().rejeu()->epoques_envoyees();
        QVERIFY(avant >= 1);
        QVERIFY(QTest::qWaitFor([&] { return etat() != Rejeu_session::Etat::en_pause; }, 20000));
        QCOMPARE(f.fenetre->rejeu().rejeu()->epoques_envoyees(), avant);
        QVERIFY(QTest::qWaitFor([&] { return etat() == Rejeu_session::Etat::fini; }, 20000));
        QVERIFY(f.fenetre->rejeu().rejeu()->epoques_envoyees() > avant);
        QVERIFY(f.fenetre->rejeu().rejeu()->epoques_envoyees() < 60);
        QVERIFY(!pause->isEnabled());
        QVERIFY(f.controle<Champ_spin>("SpinEdit_sequence")->isEnabled());
        QVERIFY(f.erreurs.isEmpty());
    }

    // Refused whole, with the message a command line would give: nothing changes.
    void refuse_sans_rien_changer() {
        Dossier_travail d;
        QVERIFY(d.ecrire("mauvais.ini", "[scenario]\nheading=12\n[timeline]\n4=speed=2000\n"));
        Fenetre_test f;
        QVERIFY(!f.fenetre->scenario().ouvrir(d.chemin("mauvais.ini")));
        QCOMPARE(f.erreurs.size(), 1);
        QVERIFY2(f.erreurs[0].startsWith(d.chemin("mauvais.ini") + ":4: option --speed"),
                 qPrintable(f.erreurs[0]));
        QCOMPARE(f.controle<Champ_spin>("SpinEdit_route")->value(), 0);
        QVERIFY(f.fenetre->scenario().recents().isEmpty());
        QVERIFY(!f.controle<QDialog>("Chronologie")->isVisible());
    }
};

QTEST_MAIN(Test_scenario_fenetre)
#include "test_scenario_fenetre.moc"
