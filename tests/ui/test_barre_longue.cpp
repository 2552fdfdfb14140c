// Long texts in the status bar, as a run with three outputs at 10 Hz writes them: each panel
// cuts its text with the whole of it in the tooltip; the window keeps the width it has.
#include "barre_etat.h"
#include "libelle_chemin.h"
#include "libelle_raccourci.h"
#include "outils_fenetre.h"

#include <QScreen>

namespace {

QString repete(const QString& morceau, int fois) {
    QStringList l;
    for (int i = 0; i < fois; ++i)
        l << morceau;
    return l.join(QStringLiteral(", "));
}

// Within its panel; cut and whole in the tooltip, or whole with no tooltip.
void verifier_panneau(const Libelle_raccourci* p, bool coupe) {
    QVERIFY(p->isVisible());
    QVERIFY2(p->fontMetrics().horizontalAdvance(p->text()) <= p->contentsRect().width(),
             qPrintable(p->objectName()));
    QCOMPARE(p->text() != p->texte_complet(), coupe);
    if (coupe) {
        QVERIFY2(p->text().endsWith(QStringLiteral("…")), qPrintable(p->objectName() + ": " + p->text()));
        QCOMPARE(p->toolTip(), p->texte_complet());
    } else {
        QCOMPARE(p->text(), p->texte_complet());
        QCOMPARE(p->toolTip(), QString());
    }
}

} // namespace

class Test_barre_longue : public QObject {
    Q_OBJECT
private slots:
    void textes_longs_coupes_fenetre_inchangee_data();
    void textes_longs_coupes_fenetre_inchangee();
};

void Test_barre_longue::textes_longs_coupes_fenetre_inchangee_data() {
    QTest::addColumn<int>("largeur");
    QTest::newRow("restored size") << 482;
    QTest::newRow("narrower than the texts' start") << 260;
}

void Test_barre_longue::textes_longs_coupes_fenetre_inchangee() {
    QFETCH(int, largeur);
    Dossier_travail d;
    Fenetre_test f;
    f.fenetre->resize(largeur, 323);
    f.fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.fenetre.get()));
    QCOMPARE(f.fenetre->width(), largeur);
    auto* barre = f.controle<Barre_etat>("StatusBar");

    const QString port =
        QStringLiteral("Erreur: ne peut se connecter. Verifier config port ") + repete("COM1", 20);
    const QString sorties =
        "Sorties : " + repete(QString::fromUtf8("virtuel gps-virtuel (écouteur branché), TCP 127.0.0.1:10110 "
                                                "(2 clients), UDP 127.0.0.1:10111"),
                              4);
    const QString debit = repete(QStringLiteral("Ligne trop lente pour 10 trames par seconde"), 3);
    const QString note = repete(QStringLiteral("Note de démarrage"), 6);
    // Again and again, as at each burst: the width holds at every step.
    for (int i = 0; i < 5; ++i) {
        barre->definir_texte(port + QString::number(i), true);
        barre->definir_sorties(sorties + QString::number(i));
        barre->definir_debit(debit + QString::number(i));
        barre->definir_note(note);
        QCoreApplication::processEvents();
        QCOMPARE(f.fenetre->width(), largeur);
    }
    QVERIFY(f.fenetre->frameGeometry().width() <= f.fenetre->screen()->availableGeometry().width());
    QCOMPARE(barre->texte(), port + "4");
    QCOMPARE(barre->sorties(), sorties + "4");
    QCOMPARE(barre->debit(), debit + "4");
    QCOMPARE(barre->note(), note);
    for (const char* nom : {"StatusBar_texte", "StatusBar_sorties", "StatusBar_debit", "StatusBar_note"})
        verifier_panneau(f.controle<Libelle_raccourci>(nom), true);
    QVERIFY(barre->geometry().right() < f.fenetre->width());

    // Short texts again: whole, no tooltip, the window as it was.
    barre->definir_texte(QStringLiteral("Port série ouvert"), false);
    barre->definir_sorties(QStringLiteral("Sorties : UDP"));
    barre->definir_debit(QString());
    barre->definir_note(QStringLiteral("Note"));
    QCoreApplication::processEvents();
    QCOMPARE(f.fenetre->width(), largeur);
    // At the restored size they fit; narrower, each is cut to its share.
    for (const char* nom : {"StatusBar_texte", "StatusBar_sorties", "StatusBar_note"}) {
        auto* p = f.controle<Libelle_raccourci>(nom);
        verifier_panneau(p, largeur < 482 && p->text() != p->texte_complet());
        if (largeur >= 482)
            QCOMPARE(p->text(), p->texte_complet());
    }
}

QTEST_MAIN(Test_barre_longue)
#include "test_barre_longue.moc"
