// The window's icon at each size a desktop asks for: drawn at that size, sharp, in the picture's
// own colours only; never the 32 px picture left for someone else to enlarge with smoothing.
#include "outils_fenetre.h"
#include "pixels_icone.h"

class Test_icone_fenetre : public QObject {
    Q_OBJECT
private slots:
    void tailles_data();
    void tailles();
};

void Test_icone_fenetre::tailles_data() {
    QTest::addColumn<int>("cote");
    for (int cote : {16, 32, 48, 64, 128, 256})
        QTest::newRow(qPrintable(QString("%1x%1").arg(cote))) << cote;
}

void Test_icone_fenetre::tailles() {
    QFETCH(int, cote);
    Dossier_travail d;
    Fenetre_test f;
    const QIcon icone = f.fenetre->windowIcon();
    QVERIFY(icone.availableSizes().contains(QSize(cote, cote)));
    const QImage image =
        icone.pixmap(QSize(cote, cote), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(cote, cote));

    comparer_au_dessin(image, cote);
}

QTEST_MAIN(Test_icone_fenetre)
#include "test_icone_fenetre.moc"
