// The route readers on real files written here: what each format gives, and every bad input
// refused with the file's name and the line.
#include "langue_texte.h"
#include "lecture_itineraire.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

const char* const gpx_11 = "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n"
                           "<!-- written by hand -->\n"
                           "<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
                           " <metadata><name>m</name></metadata>\n"
                           " <wpt lat=\"1\" lon=\"1\"/>\n"
                           " <rte><name>vide</name></rte>\n"
                           " <trk><name>piste</name><trkseg><trkpt lat=\"10\" lon=\"20\"/></trkseg>\n"
                           "  <trkseg><trkpt lat=\"11\" lon=\"21\"><ele>5</ele></trkpt></trkseg></trk>\n"
                           " <rte><name>aller</name><extensions><x:y xmlns:x=\"urn:x\">z</x:y></extensions>\n"
                           "  <rtept lat=\"45.5\" lon=\"-2.25\"><ele>12.5</ele><sym>flag</sym></rtept>\n"
                           "  <rtept lat=\"46\" lon=\"-2\"/></rte>\n"
                           "</gpx>\n";

const char* const gpx_10_traces =
    "<gpx version=\"1.0\" xmlns=\"http://www.topografix.com/GPX/1/0\">\n"
    " <wpt lat=\"1\" lon=\"1\"/>\n"
    " <trk><trkseg><trkpt lat=\"10\" lon=\"20\"/><trkpt lat=\"10.5\" lon=\"20\"/>"
    "</trkseg></trk>\n"
    "</gpx>\n";

const char* const gpx_points_de_passage = "<gpx><wpt lat=\"1\" lon=\"2\"/><wpt lat=\"3\" lon=\"4\"/></gpx>";

const char* const piste_datee = "<gpx><trk><trkseg>\n"
                                "<trkpt lat=\"1\" lon=\"2\"><time>2024-05-01T10:00:00Z</time></trkpt>\n"
                                "<trkpt lat=\"1.1\" lon=\"2\"><time>2024-05-01T10:00:30.500Z</time></trkpt>\n"
                                "</trkseg></trk></gpx>";

} // namespace

class Test_lecture_itineraire : public QObject {
    Q_OBJECT

    QTemporaryDir dossier_;

    QString ecrire(const QString& nom, const QByteArray& octets) {
        const QString chemin = dossier_.filePath(nom);
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(chemin));
        f.write(octets);
        return chemin;
    }

private slots:
    void initTestCase() { choisir_langue_des_textes(Langue::anglais); }

    void points_lus_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<int>("partie");
        QTest::addColumn<QString>("attendu"); // "lat lon alt;..." with "-" for no altitude
        QTest::addColumn<QString>("nom_lu");
        QTest::newRow("GPX 1.1: the first route with points, namespaces, BOM and extensions skipped")
            << "a.gpx" << QByteArray(gpx_11) << 0 << "45.5 -2.25 12.5;46 -2 -"
            << "aller";
        QTest::newRow("--route-part counts routes and tracks together")
            << "a.gpx" << QByteArray(gpx_11) << 2 << "10 20 -;11 21 5"
            << "piste";
        QTest::newRow("GPX 1.0: no route, the track")
            << "b.gpx" << QByteArray(gpx_10_traces) << 0 << "10 20 -;10.5 20 -"
            << "b";
        QTest::newRow("no route nor track: the waypoints")
            << "c" << QByteArray(gpx_points_de_passage) << 0 << "1 2 -;3 4 -"
            << "c";
        QTest::newRow("CSV: header, comments, blanks, both separators, altitude")
            << "d.csv"
            << QByteArray("lat,lon,alt\r\n# depart\r\n\r\n45.1,2.5,100\r\n45.2;2.6;110.5\n-45,-179.5\n") << 0
            << "45.1 2.5 100;45.2 2.6 110.5;-45 -179.5 -"
            << "d";
        QTest::newRow("CSV: a BOM, a header and a line not in ASCII, a sign and an exponent")
            << "e.csv"
            << QByteArray("\xEF\xBB\xBFlatitude (\xC2\xB0),longitude\n+45.5,2e0\n45.6,\xC2\xA0 2.5\n") << 0
            << "45.5 2 -;45.6 2.5 -"
            << "e";
    }
    void points_lus() {
        QFETCH(QString, nom);
        QFETCH(QByteArray, contenu);
        QFETCH(int, partie);
        QFETCH(QString, attendu);
        QFETCH(QString, nom_lu);
        const Lecture_itineraire lu = lire_itineraire(ecrire(nom, contenu), {partie, false});
        QVERIFY2(lu.itineraire, qPrintable(lu.erreur));
        QStringList points;
        for (const Point_itineraire& p : lu.itineraire->points) {
            points << QStringLiteral("%1 %2 %3")
                          .arg(p.lat)
                          .arg(p.lon)
                          .arg(p.alt ? QString::number(*p.alt) : "-");
        }
        QCOMPARE(points.join(';'), attendu);
        QCOMPARE(lu.itineraire->nom, nom_lu);
    }

    void temps_de_la_piste() {
        const Lecture_itineraire lu = lire_itineraire(ecrire("t.gpx", piste_datee), {0, true});
        QVERIFY2(lu.itineraire, qPrintable(lu.erreur));
        QCOMPARE(*lu.itineraire->points[1].temps - *lu.itineraire->points[0].temps, 30.5);
    }

    void refus_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<int>("partie");
        QTest::addColumn<bool>("temps");
        QTest::addColumn<QString>("attendu"); // after the file's path
        QTest::newRow("not XML") << "x.gpx" << QByteArray("hello\n") << 0 << false << ":1: not XML";
        QTest::newRow("XML cut short") << "x.gpx" << QByteArray("<gpx>\n<rte><rtept lat=\"1\" lon=\"2\"/>\n")
                                       << 0 << false << ":3: not XML";
        QTest::newRow("XML, not GPX")
            << "x.gpx" << QByteArray("<kml/>") << 0 << false << ":1: XML that is not GPX";
        QTest::newRow("no point") << "x.gpx" << QByteArray("<gpx><rte/></gpx>") << 0 << false << ": no point";
        QTest::newRow("lat missing") << "x.gpx" << QByteArray("<gpx>\n<wpt lon=\"2\"/></gpx>") << 0 << false
                                     << ":2: point without a lat attribute";
        QTest::newRow("latitude beyond 90")
            << "x.gpx" << QByteArray("<gpx>\n\n<wpt lat=\"90.5\" lon=\"2\"/></gpx>") << 0 << false
            << ":3: latitude 90.5 outside -90 to 90";
        QTest::newRow("longitude beyond 180") << "x.csv" << QByteArray("1,2\n3,-180.01\n") << 0 << false
                                              << ":2: longitude -180.01 outside -180 to 180";
        QTest::newRow("NaN") << "x.gpx" << QByteArray("<gpx><wpt lat=\"nan\" lon=\"2\"/></gpx>") << 0 << false
                             << ":1: lat attribute does not read";
        QTest::newRow("infinity in a CSV")
            << "x.csv" << QByteArray("lat,lon\n1,inf\n") << 0 << false << ":2: line does not parse";
        QTest::newRow("altitude off any scale") << "x.csv" << QByteArray("1,2,3\n1,2,2e80\n") << 0 << false
                                                << ":2: altitude 2e+80 m outside -1000000 to 1000000";
        QTest::newRow("<ele> that does not read")
            << "x.gpx" << QByteArray("<gpx>\n<wpt lat=\"1\" lon=\"2\">\n<ele>haut</ele></wpt></gpx>") << 0
            << false << ":3: <ele> does not read";
        QTest::newRow("CSV line that does not parse")
            << "x.csv" << QByteArray("1,2\n\n3;x\n") << 0 << false << ":3: line does not parse";
        QTest::newRow("--route-part beyond the file")
            << "x.gpx" << QByteArray(gpx_11) << 4 << false << ": no route or track number 4 (3 in all)";
        QTest::newRow("times that do not increase")
            << "x.gpx"
            << QByteArray("<gpx><trk><trkseg>\n<trkpt lat=\"1\" "
                          "lon=\"2\"><time>2024-05-01T10:00:00Z</time></trkpt>\n"
                          "<trkpt lat=\"1.1\" "
                          "lon=\"2\"><time>2024-05-01T10:00:00Z</time></trkpt></trkseg></trk></gpx>")
            << 0 << true << ":3: <time> not after the one of the point before";
        QTest::newRow("a time missing")
            << "x.gpx" << QByteArray("<gpx>\n<trk><trkseg><trkpt lat=\"1\" lon=\"2\"/>") << 0 << true
            << ":2: point without <time>";
        QTest::newRow("times asked of a CSV")
            << "x.csv" << QByteArray("1,2\n") << 0 << true << ": a CSV has no times";
    }
    void refus() {
        QFETCH(QString, nom);
        QFETCH(QByteArray, contenu);
        QFETCH(int, partie);
        QFETCH(bool, temps);
        QFETCH(QString, attendu);
        const QString chemin = ecrire(nom, contenu);
        const Lecture_itineraire lu = lire_itineraire(chemin, {partie, temps});
        QVERIFY(!lu.itineraire);
        QVERIFY2(lu.erreur.startsWith(chemin + attendu), qPrintable(lu.erreur));
    }

    void fichiers_refuses_avant_lecture_data() {
        QTest::addColumn<QString>("genre");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("folder") << "dossier"
                                << ": is a folder";
        QTest::newRow("FIFO") << "fifo"
                              << ": not a regular file";
        QTest::newRow("/dev/zero") << "zero"
                                   << ": not a regular file";
        QTest::newRow("over 256 MiB") << "gros"
                                      << ": over 256 MiB";
        QTest::newRow("missing") << "absent"
                                 << ": no such file";
    }
    void fichiers_refuses_avant_lecture() {
        QFETCH(QString, genre);
        QFETCH(QString, attendu);
        QString chemin = dossier_.filePath(genre);
        if (genre == QLatin1String("dossier")) {
            QVERIFY(QDir().mkpath(chemin));
        } else if (genre == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(chemin).constData(), 0600), 0);
        } else if (genre == QLatin1String("zero")) {
            chemin = QStringLiteral("/dev/zero");
        } else if (genre == QLatin1String("gros")) {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(taille_max_itineraire + 1)); // sparse: nothing written
        }
        const Lecture_itineraire lu = lire_itineraire(chemin);
        QVERIFY(!lu.itineraire);
        QCOMPARE(lu.erreur, chemin + attendu);
    }
};

QTEST_GUILESS_MAIN(Test_lecture_itineraire)
#include "test_lecture_itineraire.moc"
