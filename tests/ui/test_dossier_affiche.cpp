// The folder in use, as the operator sees it: in the status bar beside the port texts, and in
// the about box between its notes; a long path is cut in the middle and never widens anything.
#include "barre_etat.h"
#include "libelle_chemin.h"
#include "mmvinfo.h"
#include "outils_fenetre.h"

#include <QLabel>
#include <QPushButton>

class Test_dossier_affiche : public QObject {
    Q_OBJECT
private slots:
    void barre_etat();
    void chemin_long();
    void boite_info();
};

void Test_dossier_affiche::barre_etat() {
    Dossier_travail d;
    Pty pty;
    QVERIFY(d.brancher(1, pty, 4800));
    Fenetre_test f;
    auto* barre = f.controle<Barre_etat>("StatusBar");
    auto* dossier = f.controle<Libelle_chemin>("StatusBar_dossier");
    QCOMPARE(dossier->texte_complet(), "Dossier : " + QDir::currentPath());
    QCOMPARE(dossier->toolTip(), QDir::currentPath());
    QCOMPARE(barre->texte(), "Port serie Disconnected");

    f.fenetre->resize(1200, 400);
    f.fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.fenetre.get()));
    f.controle<QPushButton>("Button1_Init")->click();
    QCOMPARE(barre->texte(), "Port série ouvert");
    QCOMPARE(dossier->text(), dossier->texte_complet()); // room enough: shown whole
    QVERIFY(dossier->isVisible());
    const QLabel* port = f.controle<QLabel>("StatusBar_texte");
    QVERIFY(port->geometry().right() < dossier->geometry().left());
}

void Test_dossier_affiche::chemin_long() {
    Dossier_travail d;
    const QString fin = "fin-du-chemin";
    QString long_chemin = QDir::currentPath();
    for (int i = 0; i < 8; ++i)
        long_chemin += "/un-dossier-au-nom-assez-long-" + QString::number(i);
    long_chemin += "/" + fin;
    QVERIFY(QDir().mkpath(long_chemin));
    QVERIFY(QDir::setCurrent(long_chemin));
    Fenetre_test f;
    f.fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.fenetre.get()));
    QCOMPARE(f.fenetre->size(), QSize(482, 323)); // the restored size holds
    // The port text keeps its whole width; the folder gives way, its end still readable.
    f.controle<Barre_etat>("StatusBar")->definir_texte("Erreur: ne peut se connecter. Verifier config port");
    QCoreApplication::processEvents();
    const QLabel* port = f.controle<QLabel>("StatusBar_texte");
    QVERIFY(port->width() >= port->sizeHint().width());
    auto* dossier = f.controle<Libelle_chemin>("StatusBar_dossier");
    QVERIFY(dossier->text().contains(QStringLiteral("…")));
    QVERIFY(dossier->text().startsWith("Dossier : "));
    QVERIFY(dossier->text().endsWith(fin));
    QVERIFY(dossier->fontMetrics().horizontalAdvance(dossier->text()) <= dossier->contentsRect().width());
    QCOMPARE(dossier->toolTip(), long_chemin);
}

void Test_dossier_affiche::boite_info() {
    Dossier_travail d;
    Tinfo info;
    auto* dossier = info.findChild<Libelle_chemin*>("Dossier");
    QVERIFY(dossier);
    QCOMPARE(dossier->texte_complet(), "Dossier de travail : " + QDir::currentPath());
    // Between the two columns of notes, inside the box.
    const QRect place = dossier->geometry();
    QVERIFY(place.top() >= info.findChild<QLabel*>("Note_fr5")->geometry().bottom());
    QVERIFY(place.bottom() < info.findChild<QLabel*>("Note_en1")->geometry().top());
    QVERIFY(QRect(QPoint(0, 0), info.size()).contains(place));
}

QTEST_MAIN(Test_dossier_affiche)
#include "test_dossier_affiche.moc"
