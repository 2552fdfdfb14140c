// One tick's sentences to every output, the serial port first, and to the log once; outputs
// that fail or are missing.
#include "outils_session.h"
#include "puits_serie.h"

#include <QFile>

namespace {

QList<QByteArray> avec_fin(std::initializer_list<QByteArray> trames) {
    QList<QByteArray> l;
    for (const QByteArray& t : trames)
        l << t + "\r\n";
    return l;
}

// COM1 behind a pseudo-terminal, two recording outputs after it.
struct Session_branchee : Session_test {
    Pty pty;
    Puits_test* a = nullptr;
    Puits_test* b = nullptr;
    explicit Session_branchee(bool port = true) {
        if (port)
            QVERIFY(dossier.brancher(1, pty, 4800));
        a = static_cast<Puits_test*>(&session->ajouter_puits(std::make_unique<Puits_test>()));
        b = static_cast<Puits_test*>(&session->ajouter_puits(std::make_unique<Puits_test>()));
        valider();
    }
};

} // namespace

class Test_sorties_session : public QObject {
    Q_OBJECT
private slots:
    void diffusion();
    void selection_lue_a_son_tour();
    void sortie_en_panne_au_milieu();
    void journal_supprime_au_milieu();
    void sans_port_serie();
    void puits_serie();
};

void Test_sorties_session::diffusion() {
    Session_branchee s;
    QVERIFY(s.session->puits_serie().ouvert());
    s.session->tick_manuel();
    QVERIFY(s.face.erreurs.isEmpty());
    const QByteArray fil = gga + "\r\n" + vtg + "\r\n" + rmc + "\r\n";
    QCOMPARE(s.pty.lire(fil.size()), fil);
    QCOMPARE(s.a->recues, avec_fin({gga, vtg, rmc}));
    QCOMPARE(s.b->recues, s.a->recues);
    QCOMPARE(s.journal(), QList<QByteArray>({gga + "\r", vtg + "\r", rmc + "\r"}));
    QCOMPARE(s.session->trame_courante(), rmc.toStdString());
    QCOMPARE(s.face.labels[Affichage::nb_trames_emises], "1");
    QCOMPARE(s.face.labels[Affichage::Lat_courante], "Lat:   45°N 28' 12.40\"");
    QCOMPARE(s.session->compteurs().trames, 3u);
    QCOMPARE(s.session->compteurs().octets, uint64_t(fil.size()));
}

// Each sentence's flag of the selection is read when its turn comes: a change made while the one
// before goes out counts for it.
void Test_sorties_session::selection_lue_a_son_tour() {
    Session_branchee s;
    s.face.panneau.sur_ligne = [&](const std::string& ligne) {
        if (ligne.rfind("$GPVTG", 0) == 0) {
            Selection_trames trames = s.session->options().trames;
            trames.RMC = false;
            s.session->choisir_trames(trames);
        }
    };
    s.session->tick_manuel();
    QCOMPARE(s.a->recues, avec_fin({gga, vtg}));
    QCOMPARE(s.journal().size(), 2);
}

// An output that fails at the second sentence stops nothing else: the serial port, the other
// output and the log get the whole tick, and no error is reported.
void Test_sorties_session::sortie_en_panne_au_milieu() {
    Session_branchee s;
    s.a->echec_a = 1;
    s.session->tick_manuel();
    QVERIFY(s.face.erreurs.isEmpty());
    QCOMPARE(s.a->recues, avec_fin({gga}));
    QVERIFY(!s.a->ouvert());
    QCOMPARE(s.b->recues.size(), 3);
    QCOMPARE(s.pty.lire(3 * 80).count('\n'), 3);
    QCOMPARE(s.journal().size(), 3);
    // Closed, it gets nothing more; the others go on.
    s.session->tick_manuel();
    QCOMPARE(s.a->essais, 2);
    QCOMPARE(s.b->recues.size(), 6);
    QCOMPARE(s.journal().size(), 6);
}

// The log deleted: every output gets every sentence, the failure is told once with the file's
// name, the log is tried again at each burst, and never re-created.
void Test_sorties_session::journal_supprime_au_milieu() {
    Session_branchee s;
    QVERIFY(QFile::remove("mesure.txt"));
    s.session->tick_manuel();
    s.session->tick_manuel();
    QVERIFY(s.face.erreurs.isEmpty());
    QCOMPARE(s.pty.lire(6 * 80).count("\r\n"), 6);
    QCOMPARE(s.a->recues, avec_fin({gga, vtg, rmc, gga, vtg, rmc}));
    QCOMPARE(s.b->recues, s.a->recues);
    QCOMPARE(s.face.ticks_termines, 2);
    QCOMPARE(s.face.journal.size(), 1);
    QVERIFY(s.face.journal[0].second);
    QVERIFY(!QFile::exists("mesure.txt"));
    QVERIFY(s.session->journal().a_echoue());
}

// No serial port: the other outputs and the log get every sentence all the same.
void Test_sorties_session::sans_port_serie() {
    Session_branchee s(false);
    QVERIFY(!s.session->puits_serie().ouvert());
    QCOMPARE(s.session->puits_serie().nom(), "COM1");
    s.session->tick_manuel();
    QCOMPARE(s.a->recues, avec_fin({gga, vtg, rmc}));
    QCOMPARE(s.journal().size(), 3);
}

// The serial port seen as any output: open, the line's bytes, its failure text.
void Test_sorties_session::puits_serie() {
    Dossier_travail d;
    Pty pty;
    Puits_serie p;
    QVERIFY(d.lier(1, d.chemin("absent")));
    QVERIFY(!p.ouvrir());
    QCOMPARE(p.derniere_erreur(), "Erreur: ne peut se connecter. Verifier config port");
    QVERIFY(!p.envoyer("$X*CS\r\n"));
    QVERIFY(d.lier(1, pty.chemin()));
    QVERIFY(p.ouvrir());
    QVERIFY(p.derniere_erreur().isEmpty());
    QCOMPARE(p.etat(), "COM1  4800 ouvert");
    QVERIFY(p.envoyer("$X*CS\r\n"));
    QCOMPARE(pty.lire(7), QByteArray("$X*CS\r\n"));
    p.fermer();
    QVERIFY(!p.ouvert());
    QVERIFY(p.ouvrir()); // opens afresh
}

QTEST_GUILESS_MAIN(Test_sorties_session)
#include "test_sorties_session.moc"
