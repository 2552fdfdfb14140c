// The GPX recording read back by Python's XML parser (not ours) after every point, and the paths
// it must not write through.
#include "enregistreur_gpx.h"
#include "langue_texte.h"
#include "outil_requis.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// The track points as "lat lon ele time" lines, read by xml.etree; empty when it does not parse.
const char* const lecteur_python = R"(
import sys, xml.etree.ElementTree as ET
ns = {'g': 'http://www.topografix.com/GPX/1/1'}
racine = ET.parse(sys.argv[1]).getroot()
assert racine.tag == '{http://www.topografix.com/GPX/1/1}gpx' and racine.get('version') == '1.1'
for p in racine.findall('g:trk/g:trkseg/g:trkpt', ns):
    print(p.get('lat'), p.get('lon'), p.find('g:ele', ns).text, p.find('g:time', ns).text)
)";

QStringList points_lus(const QString& chemin) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), lecteur_python, chemin});
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return {QStringLiteral("unparsed: ") + QString::fromUtf8(python.readAllStandardError())};
    return QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

} // namespace

class Test_enregistreur_gpx : public QObject {
    Q_OBJECT

    QTemporaryDir dossier_;

private slots:
    void initTestCase() {
        choisir_langue_des_textes(Langue::anglais);
        if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
            SAUTER_OU_ECHOUER("/usr/bin/python3 is needed to read the GPX back");
    }

    void document_valide_apres_chaque_point() {
        const QString chemin = dossier_.filePath(QStringLiteral("trace.gpx"));
        {
            QFile ancien(chemin);
            QVERIFY(ancien.open(QIODevice::WriteOnly));
            ancien.write(QByteArray(100000, 'x')); // longer than what replaces it
        }
        Enregistreur_gpx e;
        QVERIFY(!e.ouvrir(chemin));
        QCOMPARE(points_lus(chemin), QStringList{});
        const QDateTime t0(QDate(2026, 12, 22), QTime(12, 0, 0, 250), Qt::UTC);
        QVERIFY(!e.ajouter(45.123456789, -2.5, 12.25, t0));
        QCOMPARE(points_lus(chemin), QStringList{"45.12345679 -2.50000000 12.25 2026-12-22T12:00:00.250Z"});
        QVERIFY(!e.ajouter(-0.000000004, 179.999999999, -3, t0.addMSecs(1000)));
        QCOMPARE(points_lus(chemin),
                 (QStringList{"45.12345679 -2.50000000 12.25 2026-12-22T12:00:00.250Z",
                              "-0.00000000 180.00000000 -3.00 2026-12-22T12:00:01.250Z"}));
    }

    void chemins_refuses_data() {
        QTest::addColumn<QString>("genre");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("symbolic link") << "lien"
                                       << ": symbolic link refused";
        QTest::newRow("folder") << "dossier"
                                << ": is a folder";
        QTest::newRow("FIFO") << "fifo"
                              << ": not a regular file";
    }
    void chemins_refuses() {
        QFETCH(QString, genre);
        QFETCH(QString, attendu);
        const QString chemin = dossier_.filePath(genre);
        const QString cible = dossier_.filePath(QStringLiteral("cible.txt"));
        if (genre == QLatin1String("lien")) {
            QFile f(cible);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("keep");
            f.close();
            QVERIFY(QFile::link(cible, chemin));
        } else if (genre == QLatin1String("dossier")) {
            QVERIFY(QDir().mkpath(chemin));
        } else {
            QCOMPARE(::mkfifo(QFile::encodeName(chemin).constData(), 0600), 0);
        }
        Enregistreur_gpx e;
        QCOMPARE(e.ouvrir(chemin).value_or(QString()), chemin + attendu);
        QVERIFY(!e.ouvert());
        if (genre == QLatin1String("lien")) {
            QFile f(cible);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("keep"));
        }
    }
};

QTEST_GUILESS_MAIN(Test_enregistreur_gpx)
#include "test_enregistreur_gpx.moc"
