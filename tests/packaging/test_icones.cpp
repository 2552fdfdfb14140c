// The installed icons: the window's own 32 x 32 picture at every size, enlarged pixel by pixel,
// so no colour outside its 16-colour palette appears.
#include "pixels_icone.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

int lancer(const QStringList& arguments) {
    QProcess outil;
    outil.start(OUTIL, arguments);
    return outil.waitForFinished() && outil.exitStatus() == QProcess::NormalExit ? outil.exitCode() : -1;
}

} // namespace

class Test_icones : public QObject {
    Q_OBJECT
private slots:
    void tailles_data();
    void tailles();
    void refus();
};

void Test_icones::tailles_data() {
    QTest::addColumn<int>("cote");
    for (int cote : {16, 32, 48, 64, 128, 256})
        QTest::newRow(qPrintable(QString("%1x%1").arg(cote))) << cote;
}

void Test_icones::tailles() {
    QFETCH(int, cote);
    QTemporaryDir dossier;
    QCOMPARE(lancer({dossier.path(), "essai", QString::number(cote)}), 0);
    const QImage image = QImage(dossier.filePath(QString("%1x%1/apps/essai.png").arg(cote)))
                             .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(cote, cote));

    comparer_au_dessin(image, cote);
}

void Test_icones::refus() {
    QTemporaryDir dossier;
    QCOMPARE(lancer({dossier.path(), "essai"}), 2);      // no size
    QCOMPARE(lancer({dossier.path(), "essai", "0"}), 1); // not a size
    QFile bouchon(dossier.filePath("fichier"));
    QVERIFY(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    QCOMPARE(lancer({bouchon.fileName(), "essai", "32"}), 1); // folder cannot be made
}

QTEST_GUILESS_MAIN(Test_icones)
#include "test_icones.moc"
