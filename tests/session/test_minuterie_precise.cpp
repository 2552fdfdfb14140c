// The real single-shot timer of the schedule at a rate, on this machine's real-time clock: never
// before the instant armed, one event per arming, none once stopped, even one already due.
#include "minuterie_precise_qt.h"

#include <QTest>

#include <thread>
#include <vector>

class Test_minuterie_precise : public QObject {
    Q_OBJECT
private slots:
    void jamais_avant_l_instant();
    void rearmer_remplace();
    void arreter_une_echeance_due();
    void instant_passe();
    void rearmer_depuis_l_echeance();
};

namespace {

// The clock's reading at each event.
struct Releves {
    explicit Releves(Minuterie_precise_qt& m) {
        m.sur_echeance([this, &m] { instants.push_back(m.maintenant_us()); });
    }
    std::vector<int64_t> instants;
};

} // namespace

void Test_minuterie_precise::jamais_avant_l_instant() {
    Minuterie_precise_qt m;
    Releves r(m);
    for (int i = 0; i < 5; ++i) {
        const int64_t echeance = m.maintenant_us() + 20000 + 3000 * i;
        m.armer(echeance);
        QVERIFY(m.armee());
        QTRY_COMPARE(r.instants.size(), size_t(i + 1));
        QVERIFY2(r.instants.back() >= echeance, qPrintable(QString::number(echeance - r.instants.back())));
        QVERIFY(!m.armee());
    }
}

void Test_minuterie_precise::rearmer_remplace() {
    Minuterie_precise_qt m;
    Releves r(m);
    m.armer(m.maintenant_us() + 10000);
    const int64_t tard = m.maintenant_us() + 80000;
    m.armer(tard);
    QTRY_COMPARE(r.instants.size(), size_t{1});
    QVERIFY(r.instants[0] >= tard);
    QTest::qWait(100);
    QCOMPARE(r.instants.size(), size_t{1});
}

// Due while the thread was busy, not delivered yet: stopping drops it.
void Test_minuterie_precise::arreter_une_echeance_due() {
    Minuterie_precise_qt m;
    Releves r(m);
    m.armer(m.maintenant_us() + 1000);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    m.arreter();
    QVERIFY(!m.armee());
    QTest::qWait(50);
    QVERIFY(r.instants.empty());
    // Armed again afterwards, it works as before.
    m.armer(m.maintenant_us() + 5000);
    QTRY_COMPARE(r.instants.size(), size_t{1});
}

// An instant already gone, the epoch or before it: the event at the next turn of the loop.
void Test_minuterie_precise::instant_passe() {
    Minuterie_precise_qt m;
    Releves r(m);
    for (const int64_t echeance : {m.maintenant_us() - 5000, int64_t{0}, int64_t{-1000000}}) {
        const size_t avant = r.instants.size();
        m.armer(echeance);
        QTRY_COMPARE(r.instants.size(), avant + 1);
    }
}

// Armed again from its own event, as the schedule does for the next slot.
void Test_minuterie_precise::rearmer_depuis_l_echeance() {
    Minuterie_precise_qt m;
    std::vector<int64_t> instants, echeances;
    m.sur_echeance([&] {
        instants.push_back(m.maintenant_us());
        if (echeances.size() < 4) {
            echeances.push_back(echeances.back() + 10000);
            m.armer(echeances.back());
        }
    });
    echeances.push_back(m.maintenant_us() + 10000);
    m.armer(echeances.back());
    QTRY_COMPARE(instants.size(), size_t{4});
    for (size_t i = 0; i < instants.size(); ++i)
        QVERIFY(instants[i] >= echeances[i]);
}

QTEST_GUILESS_MAIN(Test_minuterie_precise)
#include "test_minuterie_precise.moc"
