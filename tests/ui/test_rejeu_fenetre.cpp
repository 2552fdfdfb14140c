// The window's replay of a recorded log: the File menu's item in both languages, every
// sentence to the serial line and the pane, the controls read-only while it runs, pause, the
// slider's seek, and a refused file in a box with nothing started.
#include "commande_rejeu.h"
#include "outils_fenetre.h"
#include "rejeu_session.h"
#include "somme_test.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QToolBar>

#include "barre_etat.h"
#include "champ_spin.h"

namespace {

const QString melange = QStringLiteral(FIXTURES_REJEU "/melange.nmea");

// The serial line at hand and the log's pace `milliemes` / 1000.
struct Rejeu_fenetre : Fenetre_test {
    Dossier_travail dossier;
    Pty pty;
    // The current options are copied and the pace alone is changed, so the other settings go back
    // as they were. 1'000'000 replays a thousand times faster than recorded, 1000 at the recorded
    // speed.
    explicit Rejeu_fenetre(int32_t milliemes) {
        QVERIFY(dossier.brancher(1, pty, 9600));
        Options_sortie o = fenetre->options();
        o.rejeu.acceleration_milliemes = milliemes;
        fenetre->definir_options(o);
    }
    const Rejeu_session* rejeu() const { return fenetre->rejeu().rejeu(); }
    // rejeu() can be null while no replay has been started, hence the test before its state is
    // read. qWaitFor keeps the event loop running meanwhile and gives false after 20 seconds.
    bool attendre_etat(Rejeu_session::Etat etat) const {
        return QTest::qWaitFor([&] { return rejeu() && rejeu()->etat() == etat; }, 20000);
    }
};

} // namespace

class Test_rejeu_fenetre : public QObject {
    Q_OBJECT
private slots:
    void item_du_menu_fichier();
    void journal_rejoue_dans_la_fenetre();
    void pause_et_recherche();
    void fichier_refuse();
};

void Test_rejeu_fenetre::item_du_menu_fichier() {
    Fenetre_test f;
    auto* rejouer = f.controle<QAction>("Rejouer1");
    // The whole menu's order is the start-up test's.
    QVERIFY(f.controle<QMenu>("menu_Fichier")->actions().contains(rejouer));
    QCOMPARE(rejouer->text(), "Rejouer un journal NMEA…");
    // isVisibleTo() asks whether the bar would show along with its window; isVisible() would be
    // false for a window not shown, whatever the bar's own state.
    QVERIFY(!f.controle<QToolBar>("Barre_rejeu")->isVisibleTo(f.fenetre.get()));
    QTest::mouseClick(f.controle<QButtonGroup>("RadioGroup_language")->button(1), Qt::LeftButton);
    QCOMPARE(rejouer->text(), "Replay NMEA log…");
    QCOMPARE(f.controle<QPushButton>("Rejeu_arret")->text(), "Stop");
}

void Test_rejeu_fenetre::journal_rejoue_dans_la_fenetre() {
    Rejeu_fenetre f(1'000'000);
    QVERIFY(f.fenetre->rejeu().rejouer(melange));
    QVERIFY(f.controle<QToolBar>("Barre_rejeu")->isVisibleTo(f.fenetre.get()));
    // The controls must be locked by the time rejouer() returns: the test has not yet let the
    // event loop run.
    QVERIFY(!f.controle<Champ_spin>("SpinEdit_sequence")->isEnabled());
    QVERIFY(!f.controle<QPushButton>("Button1_Init")->isEnabled());
    QVERIFY(!f.controle<QCheckBox>("CheckBox_GPGGA")->isEnabled());
    QVERIFY(f.attendre_etat(Rejeu_session::Etat::fini));
    QByteArray attendu;
    QStringList pane;
    QFile log(melange);
    QVERIFY(log.open(QIODevice::ReadOnly));
    for (QByteArray l : log.readAll().split('\n')) {
        if (l.endsWith('\r'))
            l.chop(1);
        // What should be sent is worked out from the file itself: lines starting with $ or ! and
        // free of byte 0x01. The CR was taken off first and CR LF is put back, so the expected
        // ending does not depend on the file's.
        if ((l.startsWith('$') || l.startsWith('!')) && !l.contains('\x01')) {
            attendu += l + "\r\n";
            pane << QString::fromLatin1(l);
        }
    }
    QCOMPARE(f.pty.lire(attendu.size()), attendu);
    QStringList tx = lignes(f.controle<QPlainTextEdit>("TxMemo"));
    // Empty lines in the pane are not sentences and would spoil the comparison. A null QString
    // equals an empty one, so this takes them all out.
    tx.removeAll(QString());
    QCOMPARE(tx, pane);
    QVERIFY(f.controle<Champ_spin>("SpinEdit_sequence")->isEnabled());
    QVERIFY(f.controle<QPushButton>("Button1_Init")->isEnabled());
    QVERIFY2(
        f.controle<Barre_etat>("StatusBar")->note().contains("25 trame(s) lue(s), 4 ligne(s) ignorée(s)"),
        qPrintable(f.controle<Barre_etat>("StatusBar")->note()));
    // The epoch's time follows in the same text; left(5) keeps the count, which starts at 1, so
    // the last of six epochs reads 6 / 6.
    QCOMPARE(f.controle<QProgressBar>("Rejeu_progression")->text().left(5), "6 / 6");
    QVERIFY(f.erreurs.isEmpty());
}

void Test_rejeu_fenetre::pause_et_recherche() {
    Rejeu_fenetre f(1000);
    // Sixty sentences one second apart, 120000.00 to 120059.00, make one epoch each; the padding
    // turns 7 into 120007.00. At the recorded speed the second is due a second after the first,
    // which leaves time to pause between them.
    QByteArray log;
    for (int i = 0; i < 60; ++i)
        log += avec_somme("$GPGGA,1200" + QByteArray::number(i).rightJustified(2, '0') +
                          ".00,4528.2066,N,00205.7045,E,1,08,0.9,10.0,M,47.9,M,,") +
               "\r\n";
    QVERIFY(f.dossier.ecrire("regulier.nmea", log));
    QVERIFY(f.fenetre->rejeu().rejouer(f.dossier.chemin("regulier.nmea")));
    QVERIFY(QTest::qWaitFor([&] { return f.rejeu()->epoques_envoyees() >= 1; }, 10000));
    auto* pause = f.controle<QPushButton>("Rejeu_pause");
    QTest::mouseClick(pause, Qt::LeftButton);
    QCOMPARE(f.rejeu()->etat(), Rejeu_session::Etat::en_pause);
    QCOMPARE(pause->text(), "Reprendre");
    // A page of the slider on: epoch 10 next, sent once resumed.
    auto* curseur = f.controle<QSlider>("Rejeu_curseur");
    // Slider positions count from 0, so the last of 60 epochs is 59.
    QCOMPARE(curseur->maximum(), 59);
    curseur->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // The event loop turns for a moment, so a sentence sent by the seek during the pause would
    // show up in the count below.
    QTest::qWait(50);
    QCOMPARE(f.rejeu()->epoques_envoyees(), 1u);
    QTest::mouseClick(pause, Qt::LeftButton);
    QCOMPARE(pause->text(), "Pause");
    QVERIFY(QTest::qWaitFor([&] { return f.rejeu()->epoques_envoyees() >= 2; }, 10000));
    // The slider went from 0 to one page, 10, and the jump is exact: the second epoch sent is
    // number 10, shown as 11 of 60 because the bar counts from 1, at 12:00:10.
    QCOMPARE(f.rejeu()->numero_courant(), int64_t{curseur->pageStep()});
    QVERIFY2(f.controle<QProgressBar>("Rejeu_progression")->text().startsWith("11 / 60  12:00:10.00"),
             qPrintable(f.controle<QProgressBar>("Rejeu_progression")->text()));
    QTest::mouseClick(f.controle<QPushButton>("Rejeu_arret"), Qt::LeftButton);
    // Stopping midway ends in the same state as a log played to its end, and unlocks the controls
    // in the same way.
    QCOMPARE(f.rejeu()->etat(), Rejeu_session::Etat::fini);
    QVERIFY(f.controle<Champ_spin>("SpinEdit_sequence")->isEnabled());
}

void Test_rejeu_fenetre::fichier_refuse() {
    Rejeu_fenetre f(1000);
    // The folder itself is given as the log: a path that exists but cannot be replayed. The
    // refusal must leave no replay object, no bar and no locked control behind.
    QVERIFY(!f.fenetre->rejeu().rejouer(f.dossier.racine()));
    QCOMPARE(f.erreurs.size(), 1);
    QVERIFY2(f.erreurs[0].endsWith(" : c'est un dossier"), qPrintable(f.erreurs[0]));
    QVERIFY(!f.rejeu());
    QVERIFY(!f.controle<QToolBar>("Barre_rejeu")->isVisibleTo(f.fenetre.get()));
    QVERIFY(f.controle<Champ_spin>("SpinEdit_sequence")->isEnabled());
    // The refusal must not validate the settings either.
    QVERIFY(!f.fenetre->etat().Validation_faite);
    // Standard input would hold the window: refused, nothing started.
    QVERIFY(!f.fenetre->rejeu().rejouer(QStringLiteral("-")));
    // The errors add up, so the second refusal is found at index 1.
    QCOMPARE(f.erreurs.size(), 2);
    QCOMPARE(f.erreurs[1], QStringLiteral("L'entrée standard ne se rejoue qu'avec --headless"));
    QVERIFY(!f.rejeu());
}

QTEST_MAIN(Test_rejeu_fenetre)
#include "test_rejeu_fenetre.moc"
