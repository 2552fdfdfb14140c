// The window's icon at each size a desktop asks for: drawn at that size, sharp, in the picture's
// own colours only; never the 32 px picture left for someone else to enlarge with smoothing.
#include "dessin_icone.h"
#include "outils_fenetre.h"

#include <QSet>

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

    const QImage dessin = dessin_icone().convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> palette;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            palette.insert(dessin.pixel(x, y));
    for (int y = 0; y < cote; ++y)
        for (int x = 0; x < cote; ++x) {
            const QRgb p = image.pixel(x, y);
            QVERIFY2(palette.contains(p), qPrintable(QString("blended colour at %1,%2").arg(x).arg(y)));
            // Whole multiples: each pixel of the picture is a square block, its edges sharp.
            if (cote % 32 == 0)
                QCOMPARE(p, dessin.pixel(x * 32 / cote, y * 32 / cote));
        }
}

QTEST_MAIN(Test_icone_fenetre)
#include "test_icone_fenetre.moc"
