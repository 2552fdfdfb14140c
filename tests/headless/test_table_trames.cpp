// The sentence table as --sentences knows it: each type by its name, the burst in the table's order.
#include "ligne_commande.h"
#include "processus_headless.h"
#include "table_trames.h"

#include <QTest>

class Test_table_trames : public QObject {
    Q_OBJECT

    static QStringList noms() {
        QStringList n;
        for (const Type_trame& t : table_trames())
            n << QString::fromLatin1(t.nom);
        return n;
    }

private slots:
    void ordre_des_rafales() {
        QCOMPARE(noms(),
                 QStringList({"GGA", "GSA", "GSV", "VTG", "RMC", "GLL", "ZDA", "HDT", "GST", "GNS", "TXT"}));
    }

    void chaque_type_seul_data() {
        QTest::addColumn<QString>("nom");
        for (const QString& nom : noms())
            QTest::newRow(qPrintable(nom)) << nom;
    }

    // Accepted alone, and then the only sentence of the burst.
    void chaque_type_seul() {
        QFETCH(QString, nom);
        const Resultat_ligne r = analyser_ligne_commande({"Project1", "--sentences=" + nom});
        QCOMPARE(r.issue, Resultat_ligne::Issue::lancer);
        Processus_headless p;
        p.lancer({"--stdout", "--ticks=1", "--checksum=nmea", "--sentences=" + nom});
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
        QList<QByteArray> lignes = p.sortie.split('\n');
        QCOMPARE(lignes.takeLast(), QByteArray());
        QVERIFY(!lignes.isEmpty());
        for (const QByteArray& l : lignes)
            QVERIFY2(l.startsWith("$GP" + nom.toLatin1() + ","), l.constData());
    }

    // The whole table given backwards: the burst keeps the table's order.
    void toute_la_table_a_rebours() {
        QStringList a_rebours = noms();
        std::reverse(a_rebours.begin(), a_rebours.end());
        Processus_headless p;
        p.lancer({"--stdout", "--ticks=1", "--sentences=" + a_rebours.join(',')});
        QVERIFY(p.attendre_fin());
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());
        QStringList types;
        for (const QByteArray& l : p.sortie.split('\n')) {
            const QString type = QString::fromLatin1(l.mid(3, 3));
            if (!l.isEmpty() && (types.isEmpty() || types.last() != type))
                types << type;
        }
        QCOMPARE(types, noms());
    }
};

QTEST_GUILESS_MAIN(Test_table_trames)
#include "test_table_trames.moc"
