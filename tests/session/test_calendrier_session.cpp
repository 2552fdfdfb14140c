// The schedule's timer rules as the session keeps them, without any widget.
#include "outils_session.h"

#include <QCoreApplication>
#include <QFile>

class Test_calendrier_session : public QObject {
    Q_OBJECT
private slots:
    void rien_avant_validation();
    void premiere_periode_data();
    void premiere_periode();
    void zero_puis_reprise();
    void valeur_negative();
    void evenements_en_attente();
    void seconde_validation();
    void pas_de_tick_pendant_un_rapport();
};

void Test_calendrier_session::rien_avant_validation() {
    Session_test s;
    for (int v : {0, 1, 7})
        s.session->changer_sequence(v);
    QVERIFY(!s.minuterie->active());
    QCOMPARE(s.session->etat().sequence, 7);
    s.session->tick_manuel();
    QCOMPARE(s.session->tick(), std::nullopt);
    QCOMPARE(s.ticks(), 0);
    QCOMPARE(s.face.ticks_termines, 0);
    QVERIFY(s.journal().isEmpty());
}

// The first period after validation is the interval last set (1000 ms), whatever the value.
void Test_calendrier_session::premiere_periode_data() {
    QTest::addColumn<int>("sequence");
    QTest::addColumn<bool>("encore");
    QTest::addColumn<int>("intervalle");
    QTest::newRow("1 s") << 1 << true << 1000;
    QTest::newRow("10 s") << 10 << true << 10000;
    QTest::newRow("0: one tick, then off") << 0 << false << 1000;
}

void Test_calendrier_session::premiere_periode() {
    QFETCH(int, sequence);
    QFETCH(bool, encore);
    QFETCH(int, intervalle);
    Session_test s;
    s.face.sequence = sequence;
    s.session->changer_sequence(sequence);
    s.valider();
    QVERIFY(s.minuterie->active());
    QCOMPARE(s.minuterie->intervalle(), 1000);
    s.minuterie->echeance_periode();
    QCOMPARE(s.ticks(), 1);
    QCOMPARE(s.minuterie->active(), encore);
    QCOMPARE(s.minuterie->intervalle(), intervalle);
}

void Test_calendrier_session::zero_puis_reprise() {
    Session_test s;
    s.face.sequence = 0;
    s.valider();
    s.minuterie->echeance_periode();
    QVERIFY(!s.minuterie->active());
    s.face.sequence = 5;
    s.session->changer_sequence(5);
    QCOMPARE(s.minuterie->intervalle(), 1000); // the first period is the old interval
    s.minuterie->echeance_periode();
    QCOMPARE(s.minuterie->intervalle(), 5000);
    s.session->changer_sequence(0);
    QVERIFY(!s.minuterie->active());
    s.session->changer_sequence(3);
    QVERIFY(s.minuterie->active());
    QCOMPARE(s.minuterie->intervalle(), 5000);
    QCOMPARE(s.ticks(), 2);
}

// A negative value counts as 0, in the change handler and at the timed event alike.
void Test_calendrier_session::valeur_negative() {
    Session_test s;
    s.valider();
    s.session->changer_sequence(-5);
    QCOMPARE(s.session->etat().sequence, 0);
    QVERIFY(!s.minuterie->active());
    s.session->changer_sequence(2);
    s.face.sequence = -5;
    s.minuterie->echeance_periode();
    QCOMPARE(s.session->etat().sequence, 0);
    QVERIFY(!s.minuterie->active());
    QVERIFY(s.minuterie->intervalle() > 0);
    QCOMPARE(s.ticks(), 1);
}

// What waits when the period ends is handled first: a change to 0 still lets this tick run.
void Test_calendrier_session::evenements_en_attente() {
    Session_test s;
    s.valider();
    QList<int> ordre;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            ordre << s.ticks();
            s.face.sequence = 0;
            s.session->changer_sequence(0);
        },
        Qt::QueuedConnection);
    s.minuterie->echeance_periode();
    QCOMPARE(ordre, QList<int>({0}));
    QCOMPARE(s.ticks(), 1);
    QVERIFY(!s.minuterie->active());
}

// A second validation while the timer runs keeps the period in progress.
void Test_calendrier_session::seconde_validation() {
    Session_test s;
    s.face.sequence = 10;
    s.valider();
    s.minuterie->echeance_periode();
    const int periodes = s.minuterie->periodes;
    s.session->tick_manuel();
    s.valider();
    QCOMPARE(s.minuterie->periodes, periodes);
    QCOMPARE(s.minuterie->intervalle(), 10000);
    QCOMPARE(s.ticks(), 2);
}

// While a tick's failure is being shown, timed events start no tick and report nothing.
void Test_calendrier_session::pas_de_tick_pendant_un_rapport() {
    Session_test s;
    s.valider();
    s.heure = "xx:05:09"; // a clock text that is no time: the tick fails
    const QString erreur = QString::fromUtf8("'xx' n'est pas une valeur entière correcte");
    int pendant = -1;
    s.face.sur_erreur = [&](const QString&) {
        if (s.face.erreurs.size() > 1)
            return;
        const int avant = s.ticks();
        s.minuterie->echeance_periode();
        s.minuterie->echeance_periode();
        pendant = s.ticks() - avant;
    };
    s.session->tick_manuel();
    QCOMPARE(pendant, 0);
    QCOMPARE(s.face.erreurs, QStringList({erreur}));
    QVERIFY(s.minuterie->active());
    s.minuterie->echeance_periode();
    QCOMPARE(s.face.erreurs.size(), 2);
    QCOMPARE(s.ticks(), 2);
    // The value comes back too, for a face that shows it itself.
    QCOMPARE(s.session->tick(), std::optional<QString>(erreur));
}

QTEST_GUILESS_MAIN(Test_calendrier_session)
#include "test_calendrier_session.moc"
