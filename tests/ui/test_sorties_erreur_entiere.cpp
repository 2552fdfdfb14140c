// The Outputs dialog shows an output's error whole, however many lines it takes: the virtual
// port refused on a path someone else holds, in the real window.
#include "dialogue_sorties.h"
#include "outils_fenetre.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Shown whole: the label is as tall as its text at its width, and drawn inside the dialog
// above what follows it.
void verifier_entier(const QLabel* l, const QWidget* suivant) {
    const QWidget* d = l->window();
    QVERIFY(l->isVisible());
    QVERIFY(l->wordWrap());
    QVERIFY2(l->height() >= l->heightForWidth(l->width()),
             qPrintable(QStringLiteral("%1 px for %2").arg(l->height()).arg(l->heightForWidth(l->width()))));
    const QRect place(l->mapTo(d, QPoint(0, 0)), l->size());
    QVERIFY(d->rect().contains(place));
    QVERIFY(place.bottom() < suivant->mapTo(d, QPoint(0, 0)).y());
}

} // namespace

class Test_sorties_erreur_entiere : public QObject {
    Q_OBJECT
private slots:
    void erreur_du_port_virtuel_entiere_data();
    void erreur_du_port_virtuel_entiere();
};

void Test_sorties_erreur_entiere::erreur_du_port_virtuel_entiere_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("chemin");
    const QString loin = QStringLiteral("un-dossier-au-nom-long/encore-un-dossier-au-nom-long/occupe");
    QTest::newRow("français") << "RadioGroup_language_0"
                              << "occupe";
    QTest::newRow("English") << "RadioGroup_language_1"
                             << "occupe";
    QTest::newRow("français, a long path") << "RadioGroup_language_0" << loin;
    QTest::newRow("English, a long path") << "RadioGroup_language_1" << loin;
}

void Test_sorties_erreur_entiere::erreur_du_port_virtuel_entiere() {
    QFETCH(QString, langue);
    QFETCH(QString, chemin);
    Dossier_travail dossier;
    QVERIFY(QDir().mkpath(QFileInfo(dossier.chemin(chemin)).path()));
    QVERIFY(dossier.ecrire(chemin, "à quelqu'un d'autre\n"));
    Fenetre_test f;
    f.fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.fenetre.get()));
    f.controle<QAbstractButton>(langue.toLatin1().constData())->click();
    f.controle<QAction>("Sorties1")->trigger();
    auto* d = f.controle<Dialogue_sorties>("Sorties");
    QVERIFY(d->isVisible());
    d->findChild<QCheckBox*>("Sorties_pty")->setChecked(true);
    d->findChild<QLineEdit*>("Sorties_pty_chemin")->setText(dossier.chemin(chemin));
    QTest::mouseClick(d->findChild<QPushButton*>("Sorties_appliquer"), Qt::LeftButton);
    auto* erreur = d->findChild<QLabel*>("Sorties_pty_erreur");
    QTRY_VERIFY(!erreur->text().isEmpty());
    QCoreApplication::processEvents();
    QVERIFY(erreur->text().contains("occupe"));
    QVERIFY(erreur->text().endsWith(QString::fromUtf8("port virtuel non ouvert")) ||
            erreur->text().endsWith(QString::fromUtf8("virtual port not open")));
    const QWidget* tcp = d->findChild<QCheckBox*>("Sorties_tcp");
    verifier_entier(erreur, tcp);
}

QTEST_MAIN(Test_sorties_erreur_entiere)
#include "test_sorties_erreur_entiere.moc"
