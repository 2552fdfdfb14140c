// A long GPX file read by parts at once gives what one reader gives: the same points, or the same
// refusal with the same line. The files, written here, put the cuts where a reader by parts could
// go wrong: in a comment, in CDATA, in a skipped element, in a part not taken.
#include "langue_texte.h"
#include "lecture_gpx_tranches.h"
#include "lecture_itineraire.h"
#include "refus_itineraire.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Over the size read by parts.
constexpr int longue = 90000;

// `n` points about 7 m apart, an elevation and a time each (a second apart from `t`), ~100 bytes a point.
QByteArray points(int n, const char* nom = "trkpt", int t = 0) {
    QByteArray octets;
    const QDateTime t0(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    for (int i = 0; i < n; ++i) {
        octets += QByteArray("<") + nom + " lat=\"" +
                  QByteArray::number(45.0 + 0.01 * std::sin(i * 0.01), 'f', 7) + "\" lon=\"" +
                  QByteArray::number(2.0 + i * 0.0000900, 'f', 7) + "\"><ele>" + QByteArray::number(i % 500) +
                  "</ele><time>" + t0.addSecs(t + i).toString(Qt::ISODate).toLatin1() + "</time></" + nom +
                  ">\n";
    }
    return octets;
}

QByteArray piste(const QByteArray& contenu) {
    return "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
           "<trk><name>piste</name><trkseg>\n" +
           contenu + "</trkseg></trk></gpx>\n";
}

QString texte(const Lecture_itineraire& lu) {
    if (!lu.itineraire)
        return lu.erreur;
    QString t = QStringLiteral("%1 points: ").arg(lu.itineraire->points.size());
    for (const Point_itineraire& p : lu.itineraire->points) {
        t += QStringLiteral("%1 %2 %3 %4;")
                 .arg(p.lat, 0, 'g', 17)
                 .arg(p.lon, 0, 'g', 17)
                 .arg(p.alt ? *p.alt : -1)
                 .arg(p.temps ? *p.temps : -1, 0, 'f', 3);
    }
    return t;
}

} // namespace

class Test_lecture_par_tranches : public QObject {
    Q_OBJECT

    QTemporaryDir dossier_;

private slots:
    void initTestCase() { choisir_langue_des_textes(Langue::anglais); }

    void comme_un_seul_lecteur_data() {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<int>("partie");
        QTest::addColumn<bool>("temps");
        QTest::addColumn<int>("par_tranches"); // 1 read by parts, 0 read again by one reader, -1 either
        QTest::newRow("a long track") << piste(points(longue)) << 0 << false << 1;
        QTest::newRow("a long track, its times") << piste(points(longue)) << 0 << true << 1;
        QTest::newRow("UTF-8 declared") << "<?xml version='1.0' encoding='utf-8'?><gpx><trk><trkseg>\n" +
                                               points(longue) + "</trkseg></trk></gpx>"
                                        << 0 << false << 1;
        QByteArray segments;
        for (int i = 0; i < 90; ++i)
            segments += points(longue / 90, "trkpt", i * longue) + "</trkseg><!-- pause -->\n<trkseg>";
        QTest::newRow("a long track of many segments") << piste(segments) << 0 << true << 1;
        QTest::newRow("refused: a segment's end in a route")
            << "<gpx><rte>\n" + points(longue / 2, "rtept") + "</trkseg><trkseg>\n" +
                   points(longue / 2, "rtept") + "</rte></gpx>"
            << 0 << false << 0;
        QTest::newRow("a long route")
            << "<gpx><rte><name>r</name>\n" + points(longue, "rtept") + "</rte></gpx>" << 0 << false << 1;
        QTest::newRow("a short route first: the long track skipped")
            << "<gpx><rte><rtept lat=\"1\" lon=\"2\"/><rtept lat=\"1.1\" lon=\"2\"/></rte>\n<trk><trkseg>" +
                   points(longue) + "</trkseg></trk></gpx>"
            << 0 << false << 1;
        QTest::newRow("the points in an extension of a point, skipped")
            << piste(points(5) + "<trkpt lat=\"1\" lon=\"2\"><extensions>\n" + points(longue) +
                     "</extensions></trkpt>\n" + points(5))
            << 0 << false << 1;
        QTest::newRow("the points in a comment")
            << piste(points(5) + "<!--\n" + points(longue) + "-->\n" + points(5)) << 0 << false << 0;
        QTest::newRow("the points in CDATA")
            << piste(points(5) + "<trkpt lat=\"1\" lon=\"2\"><extensions><![CDATA[\n" + points(longue) +
                     "]]></extensions></trkpt>\n" + points(5))
            << 0 << false << 0;
        QTest::newRow("names with a prefix")
            << "<g:gpx xmlns:g=\"http://www.topografix.com/GPX/1/1\"><g:trk><g:trkseg>\n" +
                   points(longue, "g:trkpt") + "</g:trkseg></g:trk></g:gpx>"
            << 0 << false << 0;
        QTest::newRow("another encoding declared")
            << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<gpx><trk><name>\xE9t\xE9</name><trkseg>\n" +
                   points(longue) + "</trkseg></trk></gpx>"
            << 0 << false << 0;
        QTest::newRow("the second of two tracks")
            << "<gpx><trk><trkseg>\n" + points(longue / 2) + "</trkseg></trk><trk><name>2</name><trkseg>\n" +
                   points(longue / 2, "trkpt", longue) + "</trkseg></trk></gpx>"
            << 2 << false << -1;
        QTest::newRow("refused: a point without lat in the middle")
            << piste(points(longue / 2) + "<trkpt lon=\"2\"/>\n" + points(longue / 2)) << 0 << false << 0;
        QTest::newRow("refused: times going back in the middle")
            << piste(points(longue / 2) + points(longue / 2)) << 0 << true << 0;
        QTest::newRow("refused: cut short") << piste(points(longue)).chopped(30) << 0 << false << 0;
    }
    void comme_un_seul_lecteur() {
        QFETCH(QByteArray, contenu);
        QFETCH(int, partie);
        QFETCH(bool, temps);
        QFETCH(int, par_tranches);
        const QString chemin = dossier_.filePath(QStringLiteral("%1.gpx").arg(QTest::currentDataTag()));
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenu);
        f.close();
        QVERIFY(f.open(QIODevice::ReadOnly));
        const Demande_itineraire demande{partie, temps};
        const Lecture_itineraire un_lecteur = lire_gpx(f, chemin, demande);
        const auto tranches = lire_gpx_en_tranches(chemin, f.size(), demande);
        if (par_tranches >= 0)
            QCOMPARE(tranches.has_value(), par_tranches == 1);
        if (tranches) {
            QCOMPARE(texte(*tranches), texte(un_lecteur));
            QCOMPARE(tranches->itineraire->nom, un_lecteur.itineraire->nom);
        }
        QCOMPARE(texte(lire_itineraire(chemin, demande)), texte(un_lecteur));
    }

    // Plain decimals are read without Qt, to the same double; anything else as Qt reads it.
    void nombres_comme_qt_data() {
        QTest::addColumn<QString>("texte");
        for (const char* t : {"45.1234567",
                              "-0",
                              "007",
                              "-007.50",
                              " 2.5 ",
                              "12345678901234567890.123456789",
                              "0.1000000000000000055511151231257827",
                              "1.",
                              ".5",
                              "+1.5",
                              "1e3",
                              "-1E-3",
                              "-",
                              "1.2.3",
                              "",
                              "nan",
                              "inf",
                              "1e400",
                              "0x10",
                              "1,5",
                              "4 5"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void nombres_comme_qt() {
        QFETCH(QString, texte);
        bool lu = false;
        const double qt = texte.trimmed().toDouble(&lu);
        const std::optional<double> attendu = lu && std::isfinite(qt) ? std::optional(qt) : std::nullopt;
        QCOMPARE(nombre_fini(QStringView(texte)), attendu);
        QCOMPARE(nombre_fini(QByteArrayView(texte.toLatin1())), attendu);
    }
};

QTEST_GUILESS_MAIN(Test_lecture_par_tranches)
#include "test_lecture_par_tranches.moc"
