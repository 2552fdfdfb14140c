// A log replayed through the run, on a clock the test moves: every line to the serial line,
// the other outputs, the pane and the log as it stands; bursts armed at the instants the log's
// gaps give, at speed-ups 1 and 10; pause, resume, seek; restamping at the instant of sending.
#include "minuterie_precise_factice.h"
#include "outils_session.h"
#include "ouverture_journal.h"
#include "rejeu_session.h"
#include "somme_test.h"

namespace {

// A 60-second log: 61 epochs a second apart (GGA then a proprietary line), one gap of 2.5 s.
QByteArray journal_60_s() {
    QByteArray j = "# bench capture, ours\r\n";
    for (int i = 0; i <= 59; ++i) {
        const int ms = i < 30 ? i * 1000 : i * 1000 + 1500; // 29 -> 30 is 2.5 s
        if (i == 59)
            break;
        const QByteArray heure = QByteArray("1200") + QByteArray::number(ms / 1000).rightJustified(2, '0') +
                                 '.' + QByteArray::number(ms % 1000 / 10).rightJustified(2, '0');
        j += avec_somme("$GPGGA," + heure + ",4528.2066,N,00205.7045,E,1,08,0.9,10.0,M,47.9,M,,") + "\r\n";
        j += avec_somme("$PGRMZ,33,f,3") + "\n";
    }
    return j;
}

struct Rejeu_test : Session_test {
    Pty pty;
    Puits_test* autre = nullptr;
    Minuterie_precise_factice* minuterie_rejeu = nullptr;
    std::unique_ptr<Rejeu_session> rejeu;

    explicit Rejeu_test(const QByteArray& log, Reglage_rejeu r = {}) {
        QVERIFY(dossier.brancher(1, pty, 9600));
        QVERIFY(dossier.ecrire(QStringLiteral("log.nmea"), log));
        autre = static_cast<Puits_test*>(&session->ajouter_puits(std::make_unique<Puits_test>()));
        valider();
        Rejeu_ouvert o = ouvrir_rejeu("log.nmea", r);
        QVERIFY(o.rejeu);
        auto m = std::make_unique<Minuterie_precise_factice>();
        m->maintenant = 1'000'000'000'000'000; // 2001-09-09 01:46:40 UTC
        minuterie_rejeu = m.get();
        rejeu = std::make_unique<Rejeu_session>(*session, std::move(o.rejeu), std::move(m));
    }
    // Every burst, each `latence_us` late.
    void jusqu_au_bout(int64_t latence_us) {
        minuterie_rejeu->declencher(latence_us);
        depart = minuterie_rejeu->maintenant;
        while (rejeu->etat() == Rejeu_session::Etat::en_cours)
            minuterie_rejeu->declencher(latence_us);
    }
    // The instants armed after the first burst, from the instant it went, in microseconds.
    QList<int64_t> ecarts() const {
        QList<int64_t> e;
        for (size_t i = 1; i < minuterie_rejeu->armements.size(); ++i)
            e << minuterie_rejeu->armements[i] - depart;
        return e;
    }
    int64_t depart = 0;
};

} // namespace

class Test_rejeu_session : public QObject {
    Q_OBJECT
private slots:
    void vers_toutes_les_sorties();
    void cadence_du_journal_data();
    void cadence_du_journal();
    void pause_reprise_recherche();
    void restampe_a_l_envoi();
};

void Test_rejeu_session::vers_toutes_les_sorties() {
    const QByteArray log = journal_60_s();
    Rejeu_test t(log);
    t.rejeu->demarrer();
    QVERIFY(!t.minuterie->active());
    QVERIFY(!t.session->calendrier().actif());
    QByteArray attendu;
    for (const QByteArray& l : log.split('\n'))
        if (l.startsWith('$'))
            attendu += l.chopped(l.endsWith('\r') ? 1 : 0) + "\r\n";
    t.jusqu_au_bout(250); // late: the schedule does not drift for it
    QCOMPARE(t.pty.lire(attendu.size()), attendu);
    QCOMPARE(t.autre->recues.join(), attendu);
    const QByteArray journal = t.dossier.lire("mesure.txt");
    QCOMPARE(journal.mid(journal.indexOf('\n') + 1), attendu);
    QCOMPARE(t.session->compteurs().ticks, 59u);
    QCOMPARE(t.face.ticks_termines, 59);
    QCOMPARE(t.rejeu->journal().lignes_ignorees(), 1u);
    QCOMPARE(t.rejeu->dernieres_lignes().size(), size_t{2});
    QCOMPARE(t.ecarts().last(), int64_t{59'500'000});
}

void Test_rejeu_session::cadence_du_journal_data() {
    QTest::addColumn<int>("milliemes");
    QTest::addColumn<int64_t>("seconde_us");
    QTest::newRow("x1") << 1000 << int64_t{1'000'000};
    QTest::newRow("x10") << 10'000 << int64_t{100'000};
    QTest::newRow("x0.1") << 100 << int64_t{10'000'000};
}

// Every burst armed at the first one's instant plus the log's time to it over the speed-up.
void Test_rejeu_session::cadence_du_journal() {
    QFETCH(int, milliemes);
    QFETCH(int64_t, seconde_us);
    Reglage_rejeu r;
    r.acceleration_milliemes = milliemes;
    Rejeu_test t(journal_60_s(), r);
    t.rejeu->demarrer();
    t.jusqu_au_bout(1000);
    QList<int64_t> attendus;
    for (int i = 1; i < 59; ++i)
        attendus << (i < 30 ? i * seconde_us : i * seconde_us + seconde_us * 3 / 2);
    QCOMPARE(t.ecarts(), attendus);
}

void Test_rejeu_session::pause_reprise_recherche() {
    Rejeu_test t(journal_60_s());
    t.rejeu->demarrer();
    t.minuterie_rejeu->declencher();
    t.minuterie_rejeu->maintenant += 400'000;
    t.rejeu->mettre_en_pause();
    QCOMPARE(t.rejeu->etat(), Rejeu_session::Etat::en_pause);
    QVERIFY(!t.minuterie_rejeu->armee());
    t.minuterie_rejeu->maintenant += 60'000'000;
    t.rejeu->reprendre();
    // What was left of the wait.
    QCOMPARE(t.minuterie_rejeu->echeance, t.minuterie_rejeu->maintenant + 600'000);
    t.minuterie_rejeu->declencher();
    QCOMPARE(t.rejeu->numero_courant(), int64_t{1});
    QVERIFY(t.rejeu->aller_a(40));
    QCOMPARE(t.minuterie_rejeu->echeance, t.minuterie_rejeu->maintenant);
    t.minuterie_rejeu->declencher();
    QCOMPARE(t.rejeu->numero_courant(), int64_t{40});
    QCOMPARE(t.rejeu->heure_courante_ms(), std::optional<int64_t>((12 * 3600 + 41) * 1000 + 500));
    QCOMPARE(t.rejeu->journal().total(), int64_t{59});
    QCOMPARE(t.minuterie_rejeu->echeance - t.minuterie_rejeu->maintenant, int64_t{1'000'000});
    QCOMPARE(t.session->compteurs().ticks, 3u);
}

void Test_rejeu_session::restampe_a_l_envoi() {
    Reglage_rejeu r;
    r.restamper = true;
    Rejeu_test t(journal_60_s(), r);
    t.rejeu->demarrer();
    t.minuterie_rejeu->declencher(123'000);
    const std::vector<std::string>& l = t.rejeu->dernieres_lignes();
    QCOMPARE(l.size(), size_t{2});
    // 2001-09-09 01:46:40.123 UTC.
    QCOMPARE(QByteArray::fromStdString(l[0]),
             avec_somme("$GPGGA,014640.12,4528.2066,N,00205.7045,E,1,08,0.9,10.0,M,47.9,M,,"));
    QCOMPARE(QByteArray::fromStdString(l[1]), avec_somme("$PGRMZ,33,f,3"));
    QCOMPARE(t.autre->recues.first(), QByteArray::fromStdString(l[0]) + "\r\n");
}

QTEST_GUILESS_MAIN(Test_rejeu_session)
#include "test_rejeu_session.moc"
