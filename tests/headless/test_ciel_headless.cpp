// The sky from orbits through the real program: gpsd reads four constellations over TCP and
// reports the sky and the dilutions our GSV and GSA sent; a YUMA almanac in place of the built-in
// GPS orbits, and an almanac that is not one refused with its line.
#include "almanach_yuma_court.h"
#include "gpsd_test.h"
#include "outil_requis.h"
#include "processus_headless.h"

#include <QJsonArray>
#include <QtTest>

#include <map>
#include <set>

namespace {

QList<QByteArray> champs(const QByteArray& ligne) {
    return ligne.left(ligne.indexOf('*')).split(',');
}

// What one burst said: satellites in view per talker, used (GGA's count, each GSA's by its system
// ID), and GSA's dilutions.
struct Rafale {
    std::map<QByteArray, int> en_vue;
    int utilises = -1;
    std::map<int, int> utilises_systeme;
    QByteArray pdop, hdop, vdop;
};

std::vector<Rafale> rafales(const QByteArray& flux) {
    std::vector<Rafale> r;
    for (const QByteArray& l : flux.split('\n')) {
        const QList<QByteArray> c = champs(l.trimmed());
        if (c[0] == "$GNGGA") {
            r.emplace_back();
            r.back().utilises = c[7].toInt();
        } else if (!r.empty() && c[0] == "$GNGSA") {
            for (qsizetype i = 3; i < 15; ++i)
                r.back().utilises_systeme[c[18].toInt()] += c[i].isEmpty() ? 0 : 1;
            r.back().pdop = c[15];
            r.back().hdop = c[16];
            r.back().vdop = c[17];
        } else if (!r.empty() && c[0].endsWith("GSV")) {
            r.back().en_vue[c[0].mid(1, 2)] = c[3].toInt();
        }
    }
    return r;
}

} // namespace

class Test_ciel_headless : public QObject {
    Q_OBJECT
private slots:
    void gpsd_lit_quatre_constellations() {
        if (!Gpsd::disponible())
            SAUTER_OU_ECHOUER("gpsd or gpspipe is not installed (Debian packages gpsd and gpsd-clients)");
        Processus_headless p;
        const quint16 port = port_libre();
        p.lancer({"--stdout", "--standard", "--sky=orbits", "--gnss=GPS,GLONASS,GALILEO,BEIDOU",
                  "--talker=GN", "--sentences=GGA,GSA,GSV,RMC", "--duration=8",
                  QStringLiteral("--tcp=127.0.0.1:%1").arg(port)});
        QTcpSocket attente;
        QVERIFY(connecter_quand_il_ecoute(attente, port));
        attente.abort();
        Gpsd gpsd;
        QVERIFY(gpsd.demarrer(QStringLiteral("tcp://127.0.0.1:%1").arg(port), p.racine()));
        QVERIFY(p.attendre_fin_en_servant(30000));
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
        const std::vector<Rafale> nous = rafales(p.sortie);
        QVERIFY(nous.size() >= 5);

        // gpsd's latest sky with its satellites is one of our bursts: the same satellites in view,
        // the same dilutions. gpsd 3.22 files GPS and GLONASS by constellation, but takes a BeiDou
        // number above 32 in a GSV after the first for SBAS, and marks none of the Galileo and
        // BeiDou satellites used from their GSA: those are checked as far as it goes.
        QJsonObject sky;
        for (const QJsonObject& o : gpsd.rapports()) {
            if (o.value("class") == "SKY" && o.value("satellites").toArray().size() > 0)
                sky = o;
        }
        QVERIFY2(!sky.isEmpty(), qPrintable(gpsd.journal()));
        // gpsd's gnssid: 0 GPS, 1 SBAS, 2 Galileo, 3 BeiDou, 6 GLONASS.
        std::map<int, int> par_gnssid;
        for (const QJsonValue v : sky.value("satellites").toArray()) {
            const QJsonObject s = v.toObject();
            ++par_gnssid[s.value("gnssid").toInt()];
            QVERIFY(s.value("el").toDouble() >= 5);
        }
        const int usat = sky.value("uSat").toInt();
        bool trouve = false;
        for (const Rafale& r : nous) {
            const auto n = [&r](const char* t) { return r.en_vue.count(t) ? r.en_vue.at(t) : 0; };
            const auto u = [&r](int id) {
                return r.utilises_systeme.count(id) ? r.utilises_systeme.at(id) : 0;
            };
            trouve = trouve || (sky.value("nSat").toInt() == n("GP") + n("GL") + n("GA") + n("GB") &&
                                par_gnssid[0] == n("GP") && par_gnssid[6] == n("GL") &&
                                par_gnssid[1] + par_gnssid[2] + par_gnssid[3] == n("GA") + n("GB") &&
                                n("GA") > 0 && n("GB") > 0 && usat >= u(1) + u(2) && usat <= r.utilises &&
                                r.utilises == u(1) + u(2) + u(3) + u(4) &&
                                QByteArray::number(sky.value("hdop").toDouble(), 'f', 1) == r.hdop &&
                                QByteArray::number(sky.value("pdop").toDouble(), 'f', 1) == r.pdop &&
                                QByteArray::number(sky.value("vdop").toDouble(), 'f', 1) == r.vdop);
        }
        QVERIFY2(trouve, QJsonDocument(sky).toJson().constData());
        QVERIFY(gpsd.tpv().value("mode").toInt() == 3);
    }

    void almanach_yuma() {
        Processus_headless p;
        QVERIFY(p.ecrire("court.alm", almanach_yuma_court));
        p.lancer({"--stdout", "--standard", "--sky=orbits", "--elevation-mask=0", "--almanac=court.alm",
                  "--sentences=GSV", "--ticks=1"});
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
        // Only the healthy satellites of the file, PRN 5 never; those below the horizon not.
        std::set<int> prn;
        for (const QByteArray& l : p.sortie.split('\n')) {
            const QList<QByteArray> c = champs(l.trimmed());
            if (c[0] == "$GPGSV")
                for (qsizetype i = 4; i < c.size(); i += 4)
                    prn.insert(c[i].toInt());
        }
        for (int n : prn)
            QVERIFY2(n == 2 || n == 13 || n == 24, qPrintable(QString::number(n)));
    }

    void almanach_refuse_data() {
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<QByteArray>("attendu");
        QByteArray casse = almanach_yuma_court;
        casse.replace("Eccentricity:               0.1571941376E-001", "Eccentricity: x");
        QTest::newRow("valeur") << casse << QByteArray("court.alm, ligne 4 : valeur");
        QTest::newRow("pas du YUMA") << QByteArray("$GPGGA,1,2,3\n") << QByteArray("court.alm, ligne 1 : ni");
        QTest::newRow("vide") << QByteArray() << QByteArray("court.alm, ligne 1 : aucun satellite");
    }
    void almanach_refuse() {
        QFETCH(QByteArray, texte);
        QFETCH(QByteArray, attendu);
        Processus_headless p;
        QVERIFY(p.ecrire("court.alm", texte));
        p.lancer({"--stdout", "--sky=orbits", "--almanac=court.alm", "--ticks=1"});
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(2), p.erreurs.constData());
        QVERIFY2(p.erreurs.contains(attendu) && p.erreurs.count('\n') == 1, p.erreurs.constData());
        QVERIFY(p.sortie.isEmpty());
    }
};

QTEST_GUILESS_MAIN(Test_ciel_headless)
#include "test_ciel_headless.moc"
