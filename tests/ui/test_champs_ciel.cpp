// The window with the sky from orbits: the satellite-count and HDOP fields are read-only and show
// what GGA sent; with the fixed sky they are the operator's again.
#include "champ_spin.h"
#include "outils_fenetre.h"

#include <QPushButton>

class Test_champs_ciel : public QObject {
    Q_OBJECT
private slots:
    void champs_calcules() {
        Dossier_travail dossier;
        Pty pty;
        QVERIFY(dossier.brancher(1, pty, 4800));
        Fenetre_test f;
        Options_sortie o = f.fenetre->options();
        o.ciel.orbites = true;
        o.ciel.constellations = 0xF;
        f.fenetre->definir_options(o);
        auto* nb_sat = f.controle<Champ_spin>("SpinEdit_Nb_sat");
        auto* hdop_1 = f.controle<Champ_spin>("SpinEdit_HDOP_1");
        auto* hdop_2 = f.controle<Champ_spin>("SpinEdit_HDOP_2");
        for (Champ_spin* s : {nb_sat, hdop_1, hdop_2})
            QVERIFY(s->isReadOnly());

        f.controle<QPushButton>("Button1_Init")->click();
        f.controle<QPushButton>("Button_update")->click();
        QVERIFY(f.erreurs.isEmpty());
        const QStringList lignes_tx = lignes(f.controle<QPlainTextEdit>("TxMemo"));
        const QStringList gga = lignes_tx.filter("GGA").last().split(',');
        // Four constellations use more than the nine the field holds for the operator.
        QVERIFY2(gga[7].toInt() > 9, qPrintable(gga.join(',')));
        QCOMPARE(nb_sat->value(), gga[7].toInt());
        QCOMPARE(QStringLiteral("%1.%2").arg(hdop_1->value()).arg(hdop_2->value()), gga[8]);

        // Typed into, the field keeps the computed value.
        nb_sat->setFocus();
        QTest::keyClicks(nb_sat, "3");
        QCOMPARE(nb_sat->value(), gga[7].toInt());

        o.ciel.orbites = false;
        f.fenetre->definir_options(o);
        QVERIFY(!nb_sat->isReadOnly());
        QCOMPARE(nb_sat->maximum(), 9);
    }
};

QTEST_MAIN(Test_champs_ciel)
#include "test_champs_ciel.moc"
