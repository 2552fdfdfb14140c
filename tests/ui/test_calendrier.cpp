// The emission schedule against a timer driven by hand, and the real timer's four rules.
#include "champ_spin.h"
#include "minuterie_qt.h"
#include "mmvinfo.h"
#include "outils_fenetre.h"

#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QThread>

namespace {

// Validated with `sequence` in its field.
struct Fenetre_sequence : Fenetre_validee {
    explicit Fenetre_sequence(int sequence = 1)
        : Fenetre_validee([sequence](Fenetre_test& f) {
              f.controle<Champ_spin>("SpinEdit_sequence")->setValue(sequence);
          }) {}
    Champ_spin* champ() const { return f.controle<Champ_spin>("SpinEdit_sequence"); }
    int ticks() const { return f.fenetre->etat().nb_trames_emises; }
};

} // namespace

class Test_calendrier : public QObject {
    Q_OBJECT
private slots:
    void rien_avant_validation();
    void premiere_periode_data();
    void premiere_periode();
    void zero_puis_reprise();
    void frappe_pendant_la_marche();
    void champ_vide_ou_negatif();
    void valeur_enorme_un_instant();
    void evenements_en_attente();
    void boite_ouverte_dans_la_premiere_etape();
    void validation_et_bouton_manuel();
    void minuterie_reelle();
    void minuterie_reelle_pendant_une_boite();
    // Last: the application has quit once afterwards, and a quit may still be waiting.
    void quitter_dans_la_premiere_etape();
};

void Test_calendrier::rien_avant_validation() {
    Dossier_travail d;
    Fenetre_test f;
    auto* champ = f.controle<Champ_spin>("SpinEdit_sequence");
    for (int v : {0, 1, 7})
        champ->setValue(v);
    QVERIFY(!f.minuterie->active());
    QCOMPARE(f.fenetre->etat().sequence, 7);
    QVERIFY(!f.controle<QPushButton>("Button_update")->isEnabled());
    f.fenetre->update_Onclick();
    QCOMPARE(f.fenetre->etat().nb_trames_emises, 0);
}

// The first period after validation is the interval last set (1000 ms), whatever the field.
void Test_calendrier::premiere_periode_data() {
    QTest::addColumn<int>("sequence");
    QTest::addColumn<bool>("encore");
    QTest::addColumn<int>("intervalle");
    QTest::newRow("1 s") << 1 << true << 1000;
    QTest::newRow("10 s") << 10 << true << 10000;
    QTest::newRow("0: one tick, then off") << 0 << false << 1000;
}

void Test_calendrier::premiere_periode() {
    QFETCH(int, sequence);
    QFETCH(bool, encore);
    QFETCH(int, intervalle);
    Fenetre_sequence v(sequence);
    QVERIFY(v.f.minuterie->active());
    QCOMPARE(v.f.minuterie->intervalle(), 1000);
    v.f.minuterie->echeance_periode();
    QCOMPARE(v.ticks(), 1);
    QCOMPARE(v.f.minuterie->active(), encore);
    QCOMPARE(v.f.minuterie->intervalle(), intervalle);
    if (encore) {
        v.f.minuterie->echeance_periode();
        QCOMPARE(v.ticks(), 2);
    }
}

void Test_calendrier::zero_puis_reprise() {
    Fenetre_sequence v(0);
    v.f.minuterie->echeance_periode();
    QVERIFY(!v.f.minuterie->active());
    v.champ()->setValue(5);
    QVERIFY(v.f.minuterie->active());
    QCOMPARE(v.f.minuterie->intervalle(), 1000); // the first period is the old interval
    v.f.minuterie->echeance_periode();
    QCOMPARE(v.f.minuterie->intervalle(), 5000);
    QCOMPARE(v.ticks(), 2);
    v.champ()->setValue(0); // stops at once
    QVERIFY(!v.f.minuterie->active());
    v.champ()->setValue(3);
    QVERIFY(v.f.minuterie->active());
    QCOMPARE(v.f.minuterie->intervalle(), 5000);
}

void Test_calendrier::frappe_pendant_la_marche() {
    Fenetre_sequence v;
    const int periodes = v.f.minuterie->periodes;
    v.champ()->setFocus();
    v.champ()->selectAll();
    QList<int32_t> vus;
    connect(v.champ(), &Champ_spin::changement, v.champ(), [&] { vus << v.f.fenetre->etat().sequence; });
    QTest::keyClicks(v.champ(), "12");
    QCOMPARE(vus, QList<int32_t>({1, 12}));
    QVERIFY(v.f.minuterie->active());
    QCOMPARE(v.f.minuterie->periodes, periodes); // the period in progress goes on
    QCOMPARE(v.f.minuterie->intervalle(), 1000);
    v.f.minuterie->echeance_periode();
    QCOMPARE(v.f.minuterie->intervalle(), 12000);
    // Beyond the range while the field keeps the focus: the interval stops at the maximum.
    v.champ()->selectAll();
    QTest::keyClicks(v.champ(), "100");
    v.f.minuterie->echeance_periode();
    QCOMPARE(v.f.minuterie->intervalle(), 59000);
}

// A huge value typed for a moment never holds the timer back: putting 1 back works at once.
void Test_calendrier::valeur_enorme_un_instant() {
    Fenetre_sequence v;
    v.champ()->setFocus();
    v.champ()->selectAll();
    QTest::keyClicks(v.champ(), "99999999");
    v.f.minuterie->echeance_periode();
    QCOMPARE(v.f.minuterie->intervalle(), 59000);
    v.champ()->selectAll();
    QTest::keyClicks(v.champ(), "1");
    v.f.minuterie->echeance_periode();
    QCOMPARE(v.f.minuterie->intervalle(), 1000);
}

void Test_calendrier::champ_vide_ou_negatif() {
    Fenetre_sequence v;
    v.champ()->setFocus();
    v.champ()->selectAll();
    QTest::keyClick(v.champ(), Qt::Key_Delete);
    QVERIFY(!v.f.minuterie->active());
    QTest::keyClicks(v.champ(), "4");
    QVERIFY(v.f.minuterie->active());
    // A negative value typed (it stays until the focus leaves) counts as 0.
    v.champ()->selectAll();
    QTest::keyClicks(v.champ(), "-5");
    QCOMPARE(v.champ()->value(), -5);
    QVERIFY(!v.f.minuterie->active());
    QCOMPARE(v.f.fenetre->etat().sequence, 0);
    QVERIFY(v.f.minuterie->intervalle() > 0);
}

void Test_calendrier::evenements_en_attente() {
    Fenetre_sequence v;
    // A change of the field to 0 waiting when the period ends: the tick still runs, then off.
    QMetaObject::invokeMethod(
        v.champ(), [&] { v.champ()->setValue(0); }, Qt::QueuedConnection);
    v.f.minuterie->echeance_periode();
    QCOMPARE(v.ticks(), 1);
    QVERIFY(!v.f.minuterie->active());
    v.champ()->setValue(1);

    // A manual click waiting: two ticks in a row, its own first.
    auto* bouton = v.f.controle<QPushButton>("Button_update");
    QList<int> ordre;
    connect(bouton, &QPushButton::clicked, bouton, [&] { ordre << v.ticks(); });
    QMetaObject::invokeMethod(bouton, &QPushButton::click, Qt::QueuedConnection);
    v.f.minuterie->echeance_periode();
    QCOMPARE(ordre, QList<int>({2}));
    QCOMPARE(v.ticks(), 3);
}

// The about box opened by a menu command that waited at a timed event: the timed events that
// come while it is open run their ticks there; the first event's own tick follows its closing.
void Test_calendrier::boite_ouverte_dans_la_premiere_etape() {
    Fenetre_sequence v;
    auto* info = new Tinfo(v.f.fenetre.get());
    v.f.fenetre->definir_info(info);
    QList<int> dans_la_boite;
    QTimer veille;
    connect(&veille, &QTimer::timeout, info, [&] {
        if (QApplication::activeModalWidget() != info)
            return;
        veille.stop();
        for (int fois = 0; fois < 2; ++fois) {
            v.f.minuterie->echeance_periode();
            dans_la_boite << v.ticks();
        }
        info->accept();
    });
    veille.start(10);
    QMetaObject::invokeMethod(v.f.controle<QAction>("Aproposde1"), &QAction::trigger, Qt::QueuedConnection);
    v.f.minuterie->echeance_periode();
    QCOMPARE(dans_la_boite, QList<int>({1, 2}));
    QCOMPARE(v.ticks(), 3);
    QVERIFY(v.f.erreurs.isEmpty());
}

// A quit command that waited at a timed event ends the program after that event's tick.
void Test_calendrier::quitter_dans_la_premiere_etape() {
    Fenetre_sequence v;
    v.f.fenetre->show();
    int ticks = -1;
    QTimer::singleShot(0, v.f.fenetre.get(), [&] {
        QMetaObject::invokeMethod(v.f.controle<QAction>("Quitter1"), &QAction::trigger, Qt::QueuedConnection);
        v.f.minuterie->echeance_periode();
        ticks = v.ticks();
    });
    QTimer::singleShot(3000, v.f.fenetre.get(), [] { QApplication::exit(1); });
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(ticks, 1);
}

void Test_calendrier::validation_et_bouton_manuel() {
    Fenetre_sequence v(10);
    v.f.minuterie->echeance_periode();
    const int periodes = v.f.minuterie->periodes;
    v.f.controle<QPushButton>("Button_update")->click();
    v.f.controle<QPushButton>("Button1_Init")->click();
    QCOMPARE(v.f.minuterie->periodes, periodes);
    QCOMPARE(v.f.minuterie->intervalle(), 10000);
    QVERIFY(v.f.minuterie->active());
    QCOMPARE(v.ticks(), 2);
}

void Test_calendrier::minuterie_reelle() {
    Minuterie_qt m;
    QCOMPARE(m.intervalle(), 1000);
    QVERIFY(!m.active());
    QElapsedTimer horloge;
    QList<qint64> instants;
    m.sur_echeance([&] { instants << horloge.elapsed(); });
    m.fixer_intervalle(200);

    // Rule 1, and rule 3 with the same value: the period in progress is not restarted. A
    // restart would deliver after a timer started then for 150 ms; both wait in the same loop,
    // which a busy machine delays alike, and their events come in the order of their instants.
    horloge.start();
    m.activer();
    QTest::qWait(100);
    m.activer();
    m.fixer_intervalle(200);
    QObject contexte;
    qsizetype avant_reference = -1;
    QTimer::singleShot(150, Qt::PreciseTimer, &contexte, [&] {
        QMetaObject::invokeMethod(
            &contexte, [&] { avant_reference = instants.size(); }, Qt::QueuedConnection);
    });
    QTRY_COMPARE_WITH_TIMEOUT(instants.size(), 1, 2000);
    QTRY_VERIFY_WITH_TIMEOUT(avant_reference >= 0, 2000);
    QCOMPARE(avant_reference, 1);

    // Rule 3 with another value: a new period from that moment. What the old period delivered
    // meanwhile (a busy machine may wait past its end) is not counted.
    QTest::qWait(100);
    QCoreApplication::sendPostedEvents();
    instants.clear();
    horloge.restart();
    m.fixer_intervalle(300);
    QTRY_COMPARE_WITH_TIMEOUT(instants.size(), 1, 2000);
    QVERIFY2(instants[0] >= 290, qPrintable(QString::number(instants[0])));

    // Rule 4: a thread busy for ten periods gets one event, not one per period: then one a
    // period at most, however long a busy machine makes the wait.
    m.fixer_intervalle(50);
    instants.clear();
    QThread::msleep(500);
    horloge.restart();
    QTest::qWait(20);
    QVERIFY(!instants.isEmpty());
    QVERIFY2(instants.size() <= 1 + horloge.elapsed() / 50, qPrintable(QString::number(instants.size())));

    // Rule 2: nothing after stopping, not even the event of a period that has just ended.
    QThread::msleep(100);
    QCoreApplication::processEvents(); // the period ends; its event waits in the queue
    m.arreter();
    instants.clear();
    QTest::qWait(100);
    QVERIFY(instants.isEmpty());
    QVERIFY(!m.active());
}

// A timed event may open a modal box in its first step (the about box, the validation's warning
// box): the events of the following periods come all the same, inside that box.
void Test_calendrier::minuterie_reelle_pendant_une_boite() {
    Minuterie_qt m;
    m.fixer_intervalle(50);
    int evenements = 0, pendant = 0;
    bool dans_la_boite = false, fini = false;
    m.sur_echeance([&] {
        ++evenements;
        if (dans_la_boite) {
            ++pendant;
            return;
        }
        if (evenements == 1) {
            dans_la_boite = true;
            QDialog boite;
            QTimer::singleShot(500, &boite, &QDialog::accept);
            boite.exec();
            dans_la_boite = false;
            fini = true;
        }
    });
    m.activer();
    QTRY_VERIFY_WITH_TIMEOUT(fini, 3000);
    m.arreter();
    // About nine periods in the box; a loaded machine may lose a few, never all.
    QVERIFY2(pendant >= 3, qPrintable(QString::number(pendant)));
}

QTEST_MAIN(Test_calendrier)
#include "test_calendrier.moc"
