// The kinds of output as registered: each one on by itself gives that output and no other, and
// its fields read back what they write and refuse what does not read without touching the rest.
#include "genres_sorties.h"
#include "groupe_sorties.h"

#include <QTemporaryDir>
#include <QTest>

class TestGenresSorties : public QObject {
    Q_OBJECT
private slots:
    void eachKindOnByItselfMakesThatOutputOnly() {
        QTemporaryDir dossier;
        for (const Genre_sortie& genre : genres_sorties()) {
            Reglages_sorties r;
            r.chemin_pty = dossier.filePath("gps-virtuel");
            r.port_tcp = 0;
            genre.vouloir(r, true);
            QVERIFY(genre.voulu(r));
            Groupe_sorties g;
            g.appliquer(r);
            QCOMPARE(g.presents().size(), size_t{1});
            QVERIFY2(g.du_genre(genre.nom) == g.presents().front(), genre.nom);
            for (const Genre_sortie& autre : genres_sorties())
                if (&autre != &genre)
                    QVERIFY(!g.du_genre(autre.nom));
        }
    }

    void fieldsReadBackWhatTheyWriteAndRefuseWithoutTouching() {
        Reglages_sorties r;
        r.chemin_pty = "lien";
        r.adresse_tcp = "::1";
        r.port_tcp = 2947;
        r.hote_udp = "gps.local";
        r.port_udp = 65535;
        for (const Genre_sortie& genre : genres_sorties()) {
            for (const Champ_sortie& c : genre.champs) {
                Reglages_sorties lu;
                QVERIFY2(c.lire(c.ecrire(r), lu), c.nom);
                QCOMPARE(c.ecrire(lu), c.ecrire(r));
                // Nothing of these reads in any field.
                for (const QString& mauvais :
                     {QString(), QStringLiteral("  "), QStringLiteral("x") + QChar(0)}) {
                    Reglages_sorties touche = r;
                    QVERIFY2(!c.lire(mauvais, touche), qPrintable(QLatin1String(c.nom) + " " + mauvais));
                    QCOMPARE(touche, r);
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestGenresSorties)
#include "test_genres_sorties.moc"
