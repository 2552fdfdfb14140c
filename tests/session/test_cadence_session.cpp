// The timed schedule at a rate and locked to the second, against a hand-driven timer and a
// clock the test moves: slots, time fields, switching over, the delay fault, the line's speed,
// and what a faulted sentence does to the pane, the wire and the log.
#include "comm_port_driver.h"
#include "groupe_sorties.h"
#include "minuterie_precise_factice.h"
#include "outils_session.h"
#include "puits_serie.h"
#include "reglages_sorties.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>

namespace {

// A session at 14:05:09.950; COM1 behind a pseudo-terminal when asked.
struct Session_cadencee : Session_test {
    Pty pty;
    Minuterie_precise_factice* precise = nullptr;

    explicit Session_cadencee(const Options_sortie& options, int baud = 0) {
        if (baud > 0)
            QVERIFY(dossier.brancher(1, pty, baud));
        auto m = std::make_unique<Minuterie_precise_factice>();
        precise = m.get();
        precise->maintenant = a_us(14, 5, 9, 950);
        session->definir_minuterie_precise(std::move(m));
        session->definir_horloge_precise([this] { return precise->instant(); });
        session->definir_options(options);
        // The whole-second clock follows the same instant.
        heure = precise->instant().texte;
    }
    std::string champ_heure() const {
        const std::string& t = session->trame_courante();
        return t.substr(t.find(',') + 1, 9);
    }
};

Options_sortie a_la_cadence(int32_t cadence) {
    Options_sortie o;
    o.cadence = cadence;
    return o;
}

} // namespace

class Test_cadence_session : public QObject {
    Q_OBJECT
private slots:
    void creneaux_data();
    void creneaux();
    void aligne_sur_la_seconde();
    void aligne_avec_zero_a_la_validation();
    void premier_creneau_data();
    void premier_creneau();
    void bascule_entre_calendriers();
    void retard_a_la_cadence();
    void retard_a_la_seconde_entiere();
    void ligne_trop_lente();
    void ligne_saturee_ne_retient_aucune_sortie();
    void ligne_trop_lente_puis_autre_periode_data();
    void ligne_trop_lente_puis_autre_periode();
    void defauts_sur_le_fil_data();
    void defauts_sur_le_fil();
    void rafale_composee_avant_son_creneau_data();
    void rafale_composee_avant_son_creneau();
    void rafale_composee_puis_abandonnee_data();
    void rafale_composee_puis_abandonnee();
    void rafale_composee_part_entiere_data();
    void rafale_composee_part_entiere();
};

void Test_cadence_session::creneaux_data() {
    QTest::addColumn<int>("cadence");
    QTest::addColumn<QList<qint64>>("creneaux_ms"); // ms of the day of the next three slots
    QTest::addColumn<QStringList>("champs");
    const qint64 s10 = a_us(14, 5, 10) / 1000;
    QTest::newRow("1 Hz") << 1 << QList<qint64>{s10, s10 + 1000, s10 + 2000}
                          << QStringList{"140510.00", "140511.00", "140512.00"};
    QTest::newRow("2 Hz") << 2 << QList<qint64>{s10, s10 + 500, s10 + 1000}
                          << QStringList{"140510.00", "140510.50", "140511.00"};
    QTest::newRow("5 Hz") << 5 << QList<qint64>{s10, s10 + 200, s10 + 400}
                          << QStringList{"140510.00", "140510.20", "140510.40"};
    QTest::newRow("10 Hz") << 10 << QList<qint64>{s10, s10 + 100, s10 + 200}
                           << QStringList{"140510.00", "140510.10", "140510.20"};
}

// Each burst is armed for its slot on the grid; a late wake-up neither shifts the next slot
// nor shows in the time field beyond its hundredths.
void Test_cadence_session::creneaux() {
    QFETCH(int, cadence);
    QFETCH(QList<qint64>, creneaux_ms);
    QFETCH(QStringList, champs);
    Session_cadencee s(a_la_cadence(cadence));
    s.valider();
    QVERIFY(!s.minuterie->active());
    QVERIFY(s.precise->armee());
    for (qsizetype i = 0; i < creneaux_ms.size(); ++i) {
        QCOMPARE(s.precise->echeance, creneaux_ms[i] * 1000);
        s.precise->declencher(i == 1 ? 4000 : 300); // 4 ms late once
        QCOMPARE(QString::fromStdString(s.champ_heure()), champs[i]);
    }
    QCOMPARE(s.ticks(), 3);
    // The repetition field is not the schedule's at a rate.
    s.face.sequence = 0;
    s.session->changer_sequence(0);
    QVERIFY(s.precise->armee());
    s.precise->declencher();
    QCOMPARE(s.ticks(), 4);
    // A manual click reads the clock to the millisecond.
    s.precise->maintenant += 37000;
    s.session->tick_manuel();
    QCOMPARE(s.ticks(), 5);
}

// Locked to the second without a rate: every `sequence` seconds on the boundary, whole-second
// time fields; the field's rules as with the timer.
void Test_cadence_session::aligne_sur_la_seconde() {
    Options_sortie o;
    o.aligne_seconde = true;
    Session_cadencee s(o);
    s.face.sequence = 2;
    s.session->changer_sequence(2);
    QVERIFY(!s.precise->armee()); // nothing before validation
    s.valider();
    QCOMPARE(s.precise->echeance, a_us(14, 5, 10));
    s.precise->declencher(800);
    QCOMPARE(QString::fromStdString(s.champ_heure()), "140510.00");
    QCOMPARE(s.precise->echeance, a_us(14, 5, 12));
    // 0 read at the timed event: that burst goes, then no more.
    s.face.sequence = 0;
    s.precise->declencher();
    QCOMPARE(s.ticks(), 2);
    QVERIFY(!s.precise->armee());
    // Back to 3: the next boundary, then every 3 s.
    s.precise->maintenant = a_us(14, 5, 20, 400);
    s.face.sequence = 3;
    s.session->changer_sequence(3);
    QCOMPARE(s.precise->echeance, a_us(14, 5, 21));
    s.precise->declencher();
    QCOMPARE(s.precise->echeance, a_us(14, 5, 24));
    // Set to 0 by the field: stopped at once.
    s.session->changer_sequence(0);
    QVERIFY(!s.precise->armee());
    QCOMPARE(s.ticks(), 3);
}

// 0 in the field at validation, as with the timer: one burst, at the next boundary, then none.
void Test_cadence_session::aligne_avec_zero_a_la_validation() {
    Options_sortie o;
    o.aligne_seconde = true;
    Session_cadencee s(o);
    s.face.sequence = 0;
    s.session->changer_sequence(0);
    s.valider();
    QVERIFY(s.precise->armee());
    QCOMPARE(s.precise->echeance, a_us(14, 5, 10));
    s.precise->declencher();
    QCOMPARE(s.ticks(), 1);
    QVERIFY(!s.precise->armee());
}

// The first burst after validation goes at the first slot at or after it, never a period later.
void Test_cadence_session::premier_creneau_data() {
    QTest::addColumn<int>("cadence"); // 0: locked to the second
    QTest::addColumn<int>("sequence");
    QTest::addColumn<qint64>("validation_us");
    QTest::addColumn<qint64>("creneau_us");
    QTest::addColumn<QString>("champ");
    const qint64 s10 = a_us(14, 5, 10);
    QTest::newRow("1 Hz, 1 ms before the second") << 1 << 1 << s10 - 1000 << s10 << "140510.00";
    QTest::newRow("1 Hz, on the second") << 1 << 1 << s10 << s10 << "140510.00";
    QTest::newRow("1 Hz, 1 us after it") << 1 << 1 << s10 + 1 << s10 + 1000000 << "140511.00";
    QTest::newRow("10 Hz, on a slot") << 10 << 1 << s10 + 300000 << s10 + 300000 << "140510.30";
    QTest::newRow("10 Hz, between two") << 10 << 1 << s10 + 300001 << s10 + 400000 << "140510.40";
    QTest::newRow("2 Hz, on the half") << 2 << 1 << s10 + 500000 << s10 + 500000 << "140510.50";
    QTest::newRow("second, every 5 s, mid-second") << 0 << 5 << s10 + 400000 << s10 + 1000000 << "140511.00";
    QTest::newRow("second, every 5 s, on it") << 0 << 5 << s10 << s10 << "140510.00";
}

void Test_cadence_session::premier_creneau() {
    QFETCH(int, cadence);
    QFETCH(int, sequence);
    QFETCH(qint64, validation_us);
    QFETCH(qint64, creneau_us);
    QFETCH(QString, champ);
    Options_sortie o = a_la_cadence(cadence);
    o.aligne_seconde = cadence == 0;
    Session_cadencee s(o);
    s.face.sequence = sequence;
    s.session->changer_sequence(sequence);
    s.precise->maintenant = validation_us;
    s.heure = s.precise->instant().texte;
    s.valider();
    QCOMPARE(s.precise->armements.size(), size_t{1});
    QCOMPARE(s.precise->echeance, creneau_us);
    s.precise->declencher(200);
    QCOMPARE(s.ticks(), 1);
    QCOMPARE(QString::fromStdString(s.champ_heure()), champ);
    // Then every period from that slot.
    const qint64 periode_us = cadence > 0 ? 1000000 / cadence : qint64{sequence} * 1000000;
    QCOMPARE(s.precise->echeance, creneau_us + periode_us);
}

// The options switch the schedule over while it runs, and back.
void Test_cadence_session::bascule_entre_calendriers() {
    Session_cadencee s(Options_sortie{});
    s.valider();
    QVERIFY(s.minuterie->active());
    QVERIFY(!s.precise->armee());
    s.session->definir_options(a_la_cadence(5));
    QVERIFY(!s.minuterie->active());
    QCOMPARE(s.precise->echeance, a_us(14, 5, 10));
    s.precise->declencher();
    s.session->definir_options(a_la_cadence(10)); // from the next slot on
    QCOMPARE(s.precise->echeance, a_us(14, 5, 10, 200));
    s.precise->declencher();
    QCOMPARE(s.precise->echeance, a_us(14, 5, 10, 300));
    s.heure = "14:05:10";
    s.session->definir_options(Options_sortie{});
    QVERIFY(!s.precise->armee());
    QVERIFY(s.minuterie->active());
    s.minuterie->echeance_periode();
    QCOMPARE(s.ticks(), 3);
    QCOMPARE(QString::fromStdString(s.champ_heure()), "140510.00");
}

// The burst leaves `retard` after its slot; its time field names the slot and its first line
// in the pane and the log says it was held back; the wire gets the sentences as they are.
void Test_cadence_session::retard_a_la_cadence() {
    Options_sortie o = a_la_cadence(1);
    o.defauts.retard_ms = 250;
    Session_cadencee s(o, 4800);
    s.valider();
    QCOMPARE(s.precise->echeance, a_us(14, 5, 10));
    s.precise->declencher();
    QCOMPARE(s.ticks(), 0);
    QCOMPARE(s.precise->echeance, a_us(14, 5, 10, 250));
    s.precise->declencher(100);
    QCOMPARE(s.ticks(), 1);
    QCOMPARE(s.precise->echeance, a_us(14, 5, 11));
    const QByteArray g = "$GPGGA,140510.00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,*CS";
    const QByteArray v = vtg;
    const QByteArray r = "$GPRMC,140510.00,A,4528.2066,N,00205.7045,E,0.00,0.0,150904,-1.6,E,A*CS";
    const QByteArray fil = g + "\r\n" + v + "\r\n" + r + "\r\n";
    QCOMPARE(s.pty.lire(fil.size()), fil);
    QCOMPARE(s.journal(), QList<QByteArray>({g + " [d\xE9"
                                                 "faut : rafale retard\xE9"
                                                 "e de 250 ms]\r",
                                             v + "\r", r + "\r"}));
}

// On the whole-second timer the clock is read at the timed event and the burst leaves later;
// a manual click is never held back.
void Test_cadence_session::retard_a_la_seconde_entiere() {
    Options_sortie o;
    o.defauts.retard_ms = 40;
    Session_cadencee s(o);
    s.valider();
    s.minuterie->echeance_periode();
    QCOMPARE(s.ticks(), 0);
    QCOMPARE(s.precise->echeance, a_us(14, 5, 9, 990));
    s.heure = "14:05:10"; // the second changed meanwhile: the field keeps the one read
    s.precise->declencher();
    QCOMPARE(s.ticks(), 1);
    QCOMPARE(QString::fromStdString(s.champ_heure()), "140509.00");
    QVERIFY(s.journal().first().endsWith("*CS [d\xE9"
                                         "faut : rafale retard\xE9"
                                         "e de 40 ms]\r"));
    s.session->tick_manuel();
    QCOMPARE(s.ticks(), 2);
    QCOMPARE(s.journal().size(), 6);
    QVERIFY(s.journal().at(3).endsWith("*CS\r"));
    // A timed event while a burst is still held back leaves its own out.
    s.minuterie->echeance_periode();
    s.minuterie->echeance_periode();
    QCOMPARE(s.session->compteurs().rafales_sautees, 1u);
    s.precise->declencher();
    QCOMPARE(s.ticks(), 3);
    QVERIFY(!s.precise->armee());
}

// Three sentences at 10 Hz and 9600 baud take about 200 ms: said once, and the bursts that
// would find the line busy are left out on that line only, so its queue never holds more than
// one; every burst is still made and reaches the other outputs, and the log marks where the
// line's rule starts and ends. With GGA alone they fit again.
void Test_cadence_session::ligne_trop_lente() {
    Session_cadencee s(a_la_cadence(10), 9600);
    auto* autre = static_cast<Puits_test*>(&s.session->ajouter_puits(std::make_unique<Puits_test>()));
    const QStringList& avertissements = s.face.debits;
    s.valider();
    QVERIFY(s.session->puits_serie().ouvert());
    s.precise->declencher();
    QCOMPARE(s.ticks(), 1);
    QCOMPARE(avertissements.size(), 1);
    QVERIFY2(avertissements[0].startsWith("Ligne trop lente : ") && avertissements[0].contains("9600 bauds"),
             qPrintable(avertissements[0]));
    s.precise->declencher();
    s.precise->declencher();
    QCOMPARE(s.ticks(), 3);
    QCOMPARE(s.session->compteurs().rafales_sautees, 2u);
    s.precise->declencher();
    QCOMPARE(s.ticks(), 4);
    QCOMPARE(avertissements.size(), 1); // said once
    Selection_trames trames = s.session->options().trames;
    trames.VTG = trames.RMC = false;
    s.session->choisir_trames(trames);
    s.precise->declencher();
    s.precise->declencher();
    s.precise->declencher();
    QCOMPARE(s.ticks(), 7);
    QCOMPARE(s.session->compteurs().rafales_sautees, 4u);
    QCOMPARE(avertissements, QStringList({avertissements[0], QString()}));
    s.precise->declencher();
    QCOMPARE(s.ticks(), 8);
    QCOMPARE(s.session->compteurs().rafales_sautees, 4u);
    // One burst at most was ever waiting on the line: all of them are there, whole.
    QCOMPARE(s.pty.vider().count('\n'), 3 + 3 + 1 + 1);
    QCOMPARE(autre->recues.size(), 4 * 3 + 4);
    const QList<QByteArray> journal = s.journal();
    QCOMPARE(journal.size(), 4 * 3 + 4 + 2);
    QCOMPARE(journal[3], QByteArray("[sortie COM1 : une rafale sur 3, ligne trop lente]\r"));
    QCOMPARE(journal.count("[sortie COM1 : toutes les rafales]\r"), 1);
}

// COM1 at 4800 baud behind a pseudo-terminal nobody reads, a TCP client, 10 Hz: the client
// gets every burst while the line leaves out what it cannot carry. Once its buffer is full the
// line takes no sentence it cannot finish, the log marks where it stopped and where it
// resumed, and what the line got is whole sentences only.
void Test_cadence_session::ligne_saturee_ne_retient_aucune_sortie() {
    Session_cadencee s(a_la_cadence(10), 4800);
    QTcpServer libre;
    QVERIFY(libre.listen(QHostAddress::LocalHost));
    Reglages_sorties r;
    r.tcp = true;
    r.port_tcp = libre.serverPort();
    libre.close();
    QCOMPARE(s.session->sorties().appliquer(r), QStringList());
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, r.port_tcp);
    QVERIFY(client.waitForConnected(5000));
    QTest::qWait(50); // the server takes the client in
    s.valider();

    QByteArray recu;
    const auto lire_client = [&] {
        QCoreApplication::processEvents();
        while (client.waitForReadyRead(0) || client.bytesAvailable() > 0)
            recu += client.readAll();
    };
    int rafales = 0;
    // The pseudo-terminal buffers about 20 KiB: one burst in six goes, until it is full.
    while (rafales < 3000 && !s.journal().contains(QByteArray("[sortie COM1 bloqu\xE9"
                                                              "e]\r"))) {
        s.precise->declencher();
        ++rafales;
        if (rafales % 20 == 0)
            lire_client();
    }
    QVERIFY(s.session->port_serie().octetsEnReserve() > 0 || s.session->port_serie().sortieRetenue());
    for (int i = 0; i < 30; ++i, ++rafales)
        s.precise->declencher();
    QTRY_VERIFY((lire_client(), recu.count("\r\n") == 3 * rafales));
    QCOMPARE(recu.count("$GPGGA,"), rafales);

    // The far end reads again: the line finishes what it had taken, then takes bursts again.
    QByteArray fil;
    for (int i = 0; i < 100 && !s.journal().contains("[sortie COM1 reprise]\r"); ++i) {
        fil += s.pty.vider(20);
        s.precise->declencher();
        ++rafales;
    }
    fil += s.pty.vider();
    QVERIFY(s.journal().contains("[sortie COM1 reprise]\r"));
    QVERIFY(fil.endsWith("*CS\r\n"));
    for (const QByteArray& ligne : fil.split('\n').mid(0, fil.count('\n')))
        QVERIFY2(ligne.startsWith("$GP") && ligne.endsWith("*CS\r"), ligne.constData());
    QTRY_VERIFY((lire_client(), recu.count("\r\n") == 3 * rafales));
    const QList<QByteArray> journal = s.journal();
    QCOMPARE(journal.count("[sortie COM1 bloqu\xE9"
                           "e]\r"),
             journal.count("[sortie COM1 reprise]\r"));
    QCOMPARE(std::count_if(journal.begin(), journal.end(),
                           [](const QByteArray& l) { return l.startsWith("$GP"); }),
             3 * rafales);
}

void Test_cadence_session::ligne_trop_lente_puis_autre_periode_data() {
    QTest::addColumn<int>("cadence");    // 0: the whole-second timer
    QTest::addColumn<int>("evenements"); // timed events up to the next burst
    QTest::addColumn<bool>("tient");     // the burst fits the new period
    QTest::newRow("2 Hz") << 2 << 1 << true;
    QTest::newRow("5 Hz") << 5 << 3 << false;
    QTest::newRow("rate off") << 0 << 1 << true;
}

// The bursts left out were counted in the old period: in another one only what is left of
// the line's busy time is waited out, and the warning gives the new figures.
void Test_cadence_session::ligne_trop_lente_puis_autre_periode() {
    QFETCH(int, cadence);
    QFETCH(int, evenements);
    QFETCH(bool, tient);
    Session_cadencee s(a_la_cadence(10), 4800); // about 415 ms on the line: 4 bursts left out
    s.valider();
    s.precise->declencher();
    QCOMPARE(s.ticks(), 1);
    QVERIFY(s.face.debits.value(0).contains("100 ms"));
    s.session->definir_options(a_la_cadence(cadence));
    // Up to the first burst the serial line takes again.
    int n = 0;
    for (uint64_t sautees = ~0ull; sautees != s.session->compteurs().rafales_sautees && n < 10; ++n) {
        sautees = s.session->compteurs().rafales_sautees;
        if (cadence > 0)
            s.precise->declencher();
        else
            s.minuterie->echeance_periode();
    }
    QCOMPARE(n, evenements);
    QCOMPARE(s.face.debits.size(), 2);
    QCOMPARE(s.face.debits[1].isEmpty(), tient);
    if (!tient)
        QVERIFY2(s.face.debits[1].contains("200 ms"), qPrintable(s.face.debits[1]));
}

void Test_cadence_session::defauts_sur_le_fil_data() {
    QTest::addColumn<QString>("defaut");
    QTest::addColumn<QByteArray>("fil");
    QTest::addColumn<QList<QByteArray>>("journal");
    const QByteArray m = " [d\xE9"
                         "faut : ";
    QTest::newRow("cut every 2nd") << "coupee"
                                   << gga + "\r\n" + vtg.left(vtg.size() / 2) + "\r\n" + rmc + "\r\n"
                                   << QList<QByteArray>{gga,
                                                        vtg.left(vtg.size() / 2) + m +
                                                            "trame coup\xE9"
                                                            "e]",
                                                        rmc};
    QTest::newRow("drop every 3rd") << "supprimee" << gga + "\r\n" + vtg + "\r\n"
                                    << QList<QByteArray>{gga, vtg,
                                                         rmc + m +
                                                             "trame supprim\xE9"
                                                             "e]"};
    const QByteArray gga_sans_fix = "$GPGGA,140509.00,,,,,0,00,,,,,,,*CS";
    const QByteArray vtg_sans_fix = "$GPVTG,,T,,M,,N,,K,N*CS";
    const QByteArray rmc_sans_fix = "$GPRMC,140509.00,V,,,,,,,150904,-1.6,E,N*CS";
    const QByteArray perdu = m + "fix perdu]";
    QTest::newRow("fix lost") << "fix_perdu"
                              << gga_sans_fix + "\r\n" + vtg_sans_fix + "\r\n" + rmc_sans_fix + "\r\n"
                              << QList<QByteArray>{gga_sans_fix + perdu, vtg_sans_fix + perdu,
                                                   rmc_sans_fix + perdu};
}

// The pane and the log say which fault hit which sentence; the wire and every other output get
// exactly what the fault lets through.
void Test_cadence_session::defauts_sur_le_fil() {
    QFETCH(QString, defaut);
    QFETCH(QByteArray, fil);
    QFETCH(QList<QByteArray>, journal);
    Options_sortie o;
    if (defaut == "coupee")
        o.defauts.coupee = 2;
    else if (defaut == "supprimee")
        o.defauts.supprimee = 3;
    else
        o.defauts.fix_perdu = true;
    Session_cadencee s(o, 4800);
    auto* autre = static_cast<Puits_test*>(&s.session->ajouter_puits(std::make_unique<Puits_test>()));
    s.valider();
    s.session->tick_manuel();
    QVERIFY(s.face.erreurs.isEmpty());
    QCOMPARE(s.pty.lire(fil.size() + 1), fil);
    QCOMPARE(autre->recues.join(), fil);
    QList<QByteArray> attendu;
    for (const QByteArray& l : journal)
        attendu << l + "\r";
    QCOMPARE(s.journal(), attendu);
    QCOMPARE(s.face.panneau.derniere_ligne(), journal.last().toStdString());
    QCOMPARE(s.session->compteurs().octets, uint64_t(fil.size()));
}

// A burst composed ahead reaches an output that takes bursts whole in one piece, before its
// sentences are told one by one, and it is exactly what the serial line and an output taking
// them one by one get, faults included; unless the pane's reading back is not known ahead.
void Test_cadence_session::rafale_composee_part_entiere_data() {
    QTest::addColumn<QString>("defaut");
    QTest::addColumn<bool>("relu_tel_quel");
    QTest::newRow("plain") << "" << true;
    QTest::newRow("cut every 2nd") << "coupee" << true;
    QTest::newRow("drop every 3rd") << "supprimee" << true;
    QTest::newRow("pane read back unknown") << "" << false;
}

void Test_cadence_session::rafale_composee_part_entiere() {
    QFETCH(QString, defaut);
    QFETCH(bool, relu_tel_quel);
    Options_sortie o = a_la_cadence(2);
    o.defauts.coupee = defaut == "coupee" ? 2 : 0;
    o.defauts.supprimee = defaut == "supprimee" ? 3 : 0;
    Session_cadencee s(o, 9600); // every burst fits on the line at 2 Hz
    s.precise->d_avance = true;
    s.face.panneau.relu_tel_quel = relu_tel_quel;
    s.session->definir_horloge_a_l_instant(&Minuterie_precise_factice::instant_a);
    auto* entier = static_cast<Puits_test*>(&s.session->ajouter_puits(std::make_unique<Puits_test>()));
    entier->prend_rafales = true;
    auto* une_a_une = static_cast<Puits_test*>(&s.session->ajouter_puits(std::make_unique<Puits_test>()));
    s.valider();
    QByteArray fil;
    for (int rafale = 0; rafale < 3; ++rafale) {
        QVERIFY(entier->rafales.isEmpty() && une_a_une->recues.isEmpty()); // nothing before the slot
        s.precise->declencher(100);
        QVERIFY(s.face.erreurs.isEmpty());
        const QByteArray attendu = une_a_une->recues.join();
        QVERIFY(!attendu.isEmpty());
        fil += attendu;
        // The serial line's bytes leave as the event loop turns.
        QByteArray serie;
        QTRY_VERIFY((serie += s.pty.lire(attendu.size() - serie.size(), 10), serie.size() >= attendu.size()));
        QCOMPARE(serie, attendu);
        if (relu_tel_quel) {
            QCOMPARE(entier->rafales, QList<QByteArray>{attendu});
            QVERIFY(entier->recues.isEmpty());
        } else {
            QVERIFY(entier->rafales.isEmpty());
            QCOMPARE(entier->recues.join(), attendu);
        }
        entier->rafales.clear();
        entier->recues.clear();
        une_a_une->recues.clear();
    }
    QCOMPARE(s.session->compteurs().octets, uint64_t(fil.size()));
}

QTEST_GUILESS_MAIN(Test_cadence_session)
#include "test_cadence_session.moc"

// With a timer that allows it, each burst is composed as soon as its slot is known, for the
// slot's instant, and handed over at the slot: nothing leaves before it, and a late hand-over
// still carries the slot's time. Not with the delay fault: that burst is composed when it leaves.
void Test_cadence_session::rafale_composee_avant_son_creneau_data() {
    QTest::addColumn<int>("cadence"); // 0: locked to the second
    QTest::addColumn<int>("retard_ms");
    QTest::addColumn<int>("retard_reveil_us");
    QTest::addColumn<QString>("champ");
    QTest::newRow("10 Hz") << 10 << 0 << 12000 << "140510.00";
    QTest::newRow("second") << 0 << 0 << 12000 << "140510.00";
    QTest::newRow("10 Hz, delay fault") << 10 << 20 << 12000 << "140510.01";
    // Later than a period: the clock was set meanwhile; its reading counts.
    QTest::newRow("10 Hz, clock set forward") << 10 << 0 << 250000 << "140510.25";
}

void Test_cadence_session::rafale_composee_avant_son_creneau() {
    QFETCH(int, cadence);
    QFETCH(int, retard_ms);
    QFETCH(int, retard_reveil_us);
    QFETCH(QString, champ);
    Options_sortie o = a_la_cadence(cadence);
    o.aligne_seconde = cadence == 0;
    o.defauts.retard_ms = retard_ms;
    Session_cadencee s(o);
    s.precise->d_avance = true;
    s.session->definir_horloge_a_l_instant(&Minuterie_precise_factice::instant_a);
    auto* autre = static_cast<Puits_test*>(&s.session->ajouter_puits(std::make_unique<Puits_test>()));
    s.valider();
    const int64_t creneau = a_us(14, 5, 10);
    QCOMPARE(s.precise->armements, std::vector<int64_t>{creneau});
    QCOMPARE(s.ticks(), retard_ms == 0 ? 1 : 0); // composed, not sent
    QVERIFY(autre->recues.isEmpty());
    QVERIFY(s.journal().isEmpty());
    s.precise->declencher(retard_reveil_us);
    if (retard_ms > 0)
        s.precise->declencher(0);
    QCOMPARE(s.face.ticks_termines, 1);
    QCOMPARE(autre->recues.size(), 3);
    QCOMPARE(autre->recues[0].mid(7, 9), champ.toLatin1());
    QCOMPARE(s.journal().size(), 3);
    // The next slot's burst composed at once.
    const int64_t periode = cadence > 0 ? 1000000 / cadence : 1000000;
    QCOMPARE(s.precise->echeance, creneau + (retard_reveil_us / periode + 1) * periode);
    QCOMPARE(s.ticks(), retard_ms == 0 ? 2 : 1);
}

// Whatever changes the state or the burst between its composition and its slot gives it up, the
// state back as before: the slot composes it again, and nothing is counted twice.
void Test_cadence_session::rafale_composee_puis_abandonnee_data() {
    QTest::addColumn<QString>("entre");
    QTest::addColumn<int>("rafales"); // handed over after the slot
    QTest::addColumn<int>("trames");  // the slot's sentences
    QTest::newRow("sentences chosen") << "trames" << 1 << 1;
    QTest::newRow("manual burst") << "manuel" << 2 << 3;
    QTest::newRow("options again") << "options" << 1 << 3;
}

void Test_cadence_session::rafale_composee_puis_abandonnee() {
    QFETCH(QString, entre);
    QFETCH(int, rafales);
    QFETCH(int, trames);
    Session_cadencee s(a_la_cadence(10));
    s.precise->d_avance = true;
    s.session->definir_horloge_a_l_instant(&Minuterie_precise_factice::instant_a);
    auto* autre = static_cast<Puits_test*>(&s.session->ajouter_puits(std::make_unique<Puits_test>()));
    s.valider();
    QCOMPARE(s.ticks(), 1); // composed
    if (entre == "trames") {
        Selection_trames t = s.session->options().trames;
        t.VTG = t.RMC = false;
        s.session->choisir_trames(t);
    } else if (entre == "manuel") {
        s.session->tick_manuel();
    } else {
        s.session->definir_options(s.session->options());
    }
    const int avant = static_cast<int>(autre->recues.size());
    QCOMPARE(s.ticks(), avant / 3);
    QCOMPARE(s.precise->echeance, a_us(14, 5, 10));
    s.precise->declencher(300);
    QCOMPARE(s.face.ticks_termines, rafales);
    QCOMPARE(s.session->etat().nb_trames_emises, rafales + 1); // and the next one composed
    QCOMPARE(autre->recues.size(), avant + trames);
    QCOMPARE(autre->recues.last().mid(7, 9), QByteArray("140510.00"));
}
