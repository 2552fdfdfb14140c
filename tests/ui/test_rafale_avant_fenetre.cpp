// The window's own work waits for the burst: every output has a sentence before the transmit
// pane or a label shows it, and the window shows all of it once the burst is over.
#include "outils_fenetre.h"
#include "panneau_differe.h"
#include "puits.h"
#include "session.h"

#include <QLabel>
#include <QPushButton>

namespace {

// What the window showed when each sentence reached this output.
class Puits_temoin : public Puits {
public:
    Puits_temoin(const QPlainTextEdit& tx, const QLabel& compteur) : tx_(tx), compteur_(compteur) {}
    QString nom() const override { return QStringLiteral("témoin"); }
    bool ouvrir() override { return true; }
    void fermer() override {}
    bool ouvert() const override { return true; }
    bool envoyer(const QByteArray& trame) override {
        vus << Vu{trame, lignes(&tx_), compteur_.text()};
        return true;
    }
    QString etat() const override { return {}; }
    QString derniere_erreur() const override { return {}; }

    struct Vu {
        QByteArray trame;
        QStringList panneau;
        QString compteur;
    };
    QList<Vu> vus;

private:
    const QPlainTextEdit& tx_;
    const QLabel& compteur_;
};

} // namespace

class Test_rafale_avant_fenetre : public QObject {
    Q_OBJECT
private slots:
    void sorties_avant_l_affichage();
    void lignes_en_attente();
    void ligne_que_le_panneau_changerait();
    void hors_rafale();
};

void Test_rafale_avant_fenetre::sorties_avant_l_affichage() {
    Dossier_travail dossier;
    Pty pty;
    QVERIFY(dossier.brancher(1, pty, 4800));
    Fenetre_test f;
    f.controle<QPushButton>("Button1_Init")->click();
    auto* tx = f.controle<QPlainTextEdit>("TxMemo");
    auto* compteur = f.controle<QLabel>("Label_nb_trames_emises");
    auto& temoin = static_cast<Puits_temoin&>(
        f.fenetre->session().ajouter_puits(std::make_unique<Puits_temoin>(*tx, *compteur)));
    const QStringList avant = lignes(tx);
    const QString compte_avant = compteur->text();
    f.controle<QPushButton>("Button_update")->click();
    QCOMPARE(temoin.vus.size(), 3);
    for (const auto& vu : temoin.vus) {
        QCOMPARE(vu.panneau, avant);
        QCOMPARE(vu.compteur, compte_avant);
    }
    // Shown as soon as the burst is over, the pane's lines as the wire got them.
    QCOMPARE(compteur->text(), "1");
    QStringList attendues;
    for (const auto& vu : temoin.vus)
        attendues << QString::fromLatin1(vu.trame.chopped(2));
    QCOMPARE(lignes(tx), attendues);
    QVERIFY(f.erreurs.isEmpty());
}

// Read back and counted as the widget will hold them, in their order, dropped by a clear.
void Test_rafale_avant_fenetre::lignes_en_attente() {
    QPlainTextEdit memo;
    memo.setPlainText(QStringLiteral("tapé sans retour"));
    Panneau_differe p(memo);
    p.ajouter_ligne("$GPGGA,1");
    p.ajouter_ligne("[d\xE9"
                    "faut]");
    QCOMPARE(p.nombre_lignes(), 3);
    QCOMPARE(p.derniere_ligne(), "[d\xE9"
                                 "faut]");
    QCOMPARE(lignes(&memo), QStringList{"tapé sans retour"});
    p.vider();
    QCOMPARE(lignes(&memo), QStringList({"tapé sans retour", "$GPGGA,1", "[défaut]"}));
    QCOMPARE(p.nombre_lignes(), 3);
    QCOMPARE(p.derniere_ligne(), "[d\xE9"
                                 "faut]");
    p.ajouter_ligne("$GPVTG");
    p.effacer();
    QCOMPARE(p.nombre_lignes(), 0);
    p.vider();
    QCOMPARE(lignes(&memo), QStringList{""});
}

// A line the widget would not give back as it is goes in at once, after those waiting: what is
// read back is the widget's reading.
void Test_rafale_avant_fenetre::ligne_que_le_panneau_changerait() {
    QPlainTextEdit memo;
    Panneau_differe p(memo);
    p.ajouter_ligne("$GPGGA,1");
    p.ajouter_ligne("avant\napr\xE8s");
    QCOMPARE(lignes(&memo), QStringList({"$GPGGA,1", "avant", "après"}));
    QCOMPARE(p.derniere_ligne(), "apr\xE8s");
    QCOMPARE(p.nombre_lignes(), 3);
    // Known ahead only where the line comes back as it stands (what a burst composed ahead
    // sends before the pane has it).
    for (const std::string ligne : {"$GPGGA,1*CS", "$GPTXT,\xE9t\xE9", "avant\napr\xE8s", "a\tb", "\x81"}) {
        if (p.relit_tel_quel(ligne)) {
            p.ajouter_ligne(ligne);
            QCOMPARE(p.derniere_ligne(), ligne);
        }
    }
    QVERIFY(p.relit_tel_quel("$GPGGA,1*CS") && p.relit_tel_quel("$GPTXT,\xE9t\xE9"));
    QVERIFY(!p.relit_tel_quel("avant\napr\xE8s") && !p.relit_tel_quel("a\tb") && !p.relit_tel_quel("\x81"));
}

// Lines given outside a burst are shown at the next turn of the event loop.
void Test_rafale_avant_fenetre::hors_rafale() {
    QPlainTextEdit memo;
    Panneau_differe p(memo);
    p.ajouter_ligne("[sortie COM1 : toutes les rafales]");
    QCOMPARE(lignes(&memo), QStringList{""});
    QTRY_COMPARE(lignes(&memo), QStringList{"[sortie COM1 : toutes les rafales]"});
}

QTEST_MAIN(Test_rafale_avant_fenetre)
#include "test_rafale_avant_fenetre.moc"
