// The window's content in a window larger than its design: the TX and RX panes take the free
// space, the counter and the language group move with them, the other groups stay; at the
// design size and below nothing moves and the content scrolls.
#include "outils_fenetre.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>

class Test_disposition : public QObject {
    Q_OBJECT
private slots:
    void panneaux_dans_l_espace_libre_data();
    void panneaux_dans_l_espace_libre();
};

namespace {

const QSize dessin(786, 514);

// Place at the design size, and the shares of the extra width and height it takes:
// x, y, width, height, in halves of the extra.
struct Regle {
    const char* nom;
    QRect place;
    int x, y, largeur, hauteur;
};

const Regle regles[] = {
    {"Panel1", {0, 0, 514, 186}, 0, 0, 0, 0},
    {"Panel2", {0, 184, 514, 170}, 0, 0, 0, 0},
    {"Panel4", {520, 0, 266, 122}, 0, 0, 0, 0},
    {"Panel3Label_Lat_courante", {520, 120, 266, 234}, 0, 0, 0, 0},
    {"Panel3", {0, 352, 642, 162}, 0, 0, 2, 2},
    {"TxMemo", {8, 22, 300, 132}, 0, 0, 1, 2},
    {"RXMemo", {316, 22, 220, 132}, 1, 0, 1, 2},
    {"TabControl1", {648, 360, 138, 154}, 2, 0, 0, 0},
};

int moities(int n, int extra) {
    return n * extra / 2;
}

} // namespace

void Test_disposition::panneaux_dans_l_espace_libre_data() {
    QTest::addColumn<QSize>("fenetre");
    QTest::newRow("restored") << QSize(482, 323);
    QTest::newRow("design width, taller") << QSize(792, 900);
    QTest::newRow("maximised, 1920 x 1080") << QSize(1920, 1080);
    QTest::newRow("odd extra width") << QSize(1001, 700);
}

void Test_disposition::panneaux_dans_l_espace_libre() {
    QFETCH(QSize, fenetre);
    Dossier_travail d;
    Fenetre_test f;
    f.fenetre->resize(fenetre);
    f.fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.fenetre.get()));
    QCoreApplication::processEvents();
    auto* defilement = f.controle<QScrollArea>("Defilement");
    const QWidget* contenu = defilement->widget();
    const QSize vue = defilement->viewport()->size();
    QCOMPARE(contenu->size(), vue.expandedTo(dessin));
    const int dx = contenu->width() - dessin.width(), dy = contenu->height() - dessin.height();

    for (const Regle& r : regles) {
        const QRect attendue(r.place.x() + moities(r.x, dx), r.place.y() + moities(r.y, dy),
                             r.place.width() +
                                 (r.largeur == 1 && r.x == 1 ? dx - dx / 2 : moities(r.largeur, dx)),
                             r.place.height() + moities(r.hauteur, dy));
        QCOMPARE(f.controle<QWidget>(r.nom)->geometry(), attendue);
    }
    // The panes side by side with their gap, the counter right of them, all inside their group.
    const QRect tx = f.controle<QPlainTextEdit>("TxMemo")->geometry();
    const QRect rx = f.controle<QPlainTextEdit>("RXMemo")->geometry();
    QCOMPARE(rx.left() - tx.right(), 316 - 307);
    QCOMPARE(f.controle<QLabel>("Label3")->x(), rx.x());
    for (const char* nom : {"Label2", "Label5", "Label12", "Label_nb_trames_emises"}) {
        QCOMPARE(f.controle<QLabel>(nom)->x() - rx.right(), 544 - 535);
    }
    QVERIFY(f.controle<QWidget>("Panel3")->rect().contains(rx));
    QVERIFY(contenu->rect().contains(f.controle<QWidget>("TabControl1")->geometry()));
    // Scroll bars only when the window is smaller than the design.
    QCOMPARE(defilement->horizontalScrollBar()->maximum() > 0, vue.width() < dessin.width());
    QCOMPARE(defilement->verticalScrollBar()->maximum() > 0, vue.height() < dessin.height());
}

QTEST_MAIN(Test_disposition)
#include "test_disposition.moc"
