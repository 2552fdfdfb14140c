// ZDA's local zone from the machine's time zone, set by TZ in the child's environment: the time
// field in the zone the time option chose, and the zone fields saying which one, so that the time
// field less the zone is the UTC instant.
#include "processus_headless.h"

#include <QDateTime>
#include <QtTest>

#include <cmath>

class Test_headless_zone_zda : public QObject {
    Q_OBJECT

private slots:
    void zone_de_la_machine_data() {
        QTest::addColumn<QString>("tz");
        QTest::addColumn<QString>("heure");
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<int>("decalage_min");
        // POSIX TZ strings: the offset is west of Greenwich, so "IST-5:30" is 5 h 30 min ahead.
        QTest::newRow("inde") << "IST-5:30"
                              << "local" << QByteArray("05,30") << 330;
        QTest::newRow("terre_neuve") << "NST+3:30"
                                     << "local" << QByteArray("-03,30") << -210;
        QTest::newRow("new_york") << "EST+5"
                                  << "local" << QByteArray("-05,00") << -300;
        QTest::newRow("utc_sous_ist") << "IST-5:30"
                                      << "utc" << QByteArray("00,00") << 0;
    }

    void zone_de_la_machine() {
        QFETCH(QString, tz);
        QFETCH(QString, heure);
        QFETCH(QByteArray, zone);
        QFETCH(int, decalage_min);
        Processus_headless p;
        QProcessEnvironment env = p.processus.processEnvironment();
        env.insert(QStringLiteral("TZ"), tz);
        p.processus.setProcessEnvironment(env);
        p.lancer({"--stdout", "--ticks=1", "--sentences=ZDA", "--checksum=nmea", "--date=today",
                  "--time=" + heure});
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
        const QDateTime fin = QDateTime::currentDateTimeUtc();

        const QByteArray ligne = p.sortie.trimmed();
        QVERIFY2(ligne.startsWith("$GPZDA,") && ligne.count('\n') == 0, ligne.constData());
        const QList<QByteArray> c = ligne.left(ligne.indexOf('*')).split(',');
        QCOMPARE(c.size(), 7);
        QCOMPARE(c[5] + ',' + c[6], zone);
        // The time field and its date, less the zone, is the UTC instant of the run: a wrong zone
        // is half an hour off at least, far more than the run takes.
        const QDateTime lu(QDate(c[4].toInt(), c[3].toInt(), c[2].toInt()),
                           QTime::fromString(QString::fromLatin1(c[1].left(6)), QStringLiteral("HHmmss")),
                           Qt::UTC);
        QVERIFY2(lu.isValid(), ligne.constData());
        const qint64 ecart_s = lu.addSecs(-60 * decalage_min).secsTo(fin);
        QVERIFY2(std::abs(ecart_s) < 15 * 60, ligne.constData());
    }
};

QTEST_GUILESS_MAIN(Test_headless_zone_zda)
#include "test_headless_zone_zda.moc"
