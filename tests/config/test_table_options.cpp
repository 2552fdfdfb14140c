// The table of options: each option once, its default the records' own, its range the one the
// command line enforces, its help in the table's order, its key read back from the file.
#include "fichier_ini.h"
#include "ligne_test.h"
#include "table_options.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

class Test_table_options : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { choisir_langue_des_textes(Langue::francais); }

    void chaque_option_une_fois() {
        QSet<QString> noms, cles;
        QList<int> places;
        for (const Option& o : table_options()) {
            QVERIFY(o.en_ligne() || o.en_fichier());
            if (o.en_ligne()) {
                QVERIFY2(!noms.contains(o.nom), qPrintable(o.nom));
                noms.insert(o.nom);
                QVERIFY2(o.aide_composee || (*o.aide.francais && *o.aide.anglais), qPrintable(o.nom));
                QCOMPARE(QString(o.nom_valeur.francais).isEmpty(), QString(o.nom_valeur.anglais).isEmpty());
            }
            if (o.en_fichier()) {
                QVERIFY2(!cles.contains(o.cle_ini()), qPrintable(o.cle_ini()));
                cles.insert(o.cle_ini());
                QVERIFY(!o.section.isEmpty());
                // What the file holds, the table writes back.
                QVERIFY((o.texte && o.poser) || (o.texte_sorties && o.poser_sorties));
            }
            if (o.place_menu > 0) {
                QVERIFY(o.en_fichier() && o.en_cours);
                places << o.place_menu;
            }
        }
        QCOMPARE(static_cast<size_t>(places.size()), options_du_menu().size());
        for (size_t i = 0; i < options_du_menu().size(); ++i)
            QCOMPARE(options_du_menu()[i]->place_menu, static_cast<int>(i) + 1);
    }

    // The default of a row is the text of the record's own default: a row cannot drift from it.
    void defauts_des_enregistrements() {
        for (const Option& o : table_options()) {
            if (o.texte)
                QVERIFY2(o.texte(Options_sortie{}) == o.defaut, qPrintable(o.nom));
            if (o.texte_sorties)
                QVERIFY2(o.texte_sorties(Reglages_sorties{}) == o.defaut, qPrintable(o.cle));
        }
    }

    void aide_dans_l_ordre_de_la_table_data() {
        QTest::addColumn<int>("langue");
        QTest::newRow("francais") << static_cast<int>(Langue::francais);
        QTest::newRow("anglais") << static_cast<int>(Langue::anglais);
    }
    void aide_dans_l_ordre_de_la_table() {
        QFETCH(int, langue);
        choisir_langue_des_textes(static_cast<Langue>(langue));
        const QString aide = analyser({"--help"}).texte;
        qsizetype avant = aide.indexOf(QLatin1String("--version"));
        for (const Option& o : table_options()) {
            if (!o.en_ligne())
                continue;
            const qsizetype ici = aide.indexOf(QStringLiteral("\n  --") + o.nom);
            QVERIFY2(ici > avant, qPrintable(o.nom));
            const QString ligne = aide.mid(ici + 1, aide.indexOf('\n', ici + 1) - ici - 1);
            QVERIFY2(ligne.endsWith(o.texte_aide()), qPrintable(ligne));
            avant = ici;
        }
    }

    // Each whole number's range, as the table gives it, is the one the command line holds to.
    void bornes_des_nombres() {
        for (const Option& o : table_options()) {
            if (!o.en_ligne() || o.genre != Genre::entier)
                continue;
            const QStringList avec = o.avec_headless ? QStringList{"--headless"} : QStringList{};
            const QString nom = QStringLiteral("--") + o.nom + '=';
            for (int32_t v : {o.min, o.max})
                QVERIFY2(analyser(avec + QStringList{nom + QString::number(v)}).issue ==
                             Resultat_ligne::Issue::lancer,
                         qPrintable(nom + QString::number(v)));
            for (int32_t v : {o.min - 1, o.max + 1}) {
                const Resultat_ligne r = analyser(avec + QStringList{nom + QString::number(v)});
                QVERIFY2(r.issue == Resultat_ligne::Issue::refus && r.texte.contains(o.texte_aide()),
                         qPrintable(nom + QString::number(v)));
            }
        }
    }

    // Each kept option of the Options menu and the Receiver dialog, set away from its default,
    // is read back from its key; the faults are never written.
    void cles_du_fichier_aller_retour() {
        QTemporaryDir dossier;
        const Fichier_ini ini(dossier.filePath("simu_gps.ini"));
        for (const Option& o : table_options()) {
            if (!o.en_fichier() || !o.poser || (o.genre != Genre::drapeau && o.genre != Genre::choix))
                continue;
            Options_sortie s;
            QVERIFY(poser_option(o, s, o.valeur_cochee()));
            QVERIFY(ini.enregistrer(o.nom, s).isEmpty());
            const Lecture_ini l = ini.lire();
            QVERIFY2(l.note.isEmpty(), qPrintable(l.note));
            QCOMPARE(o.texte(l.options), o.gardee ? o.valeur_cochee() : o.defaut);
        }
    }
};

QTEST_GUILESS_MAIN(Test_table_options)
#include "test_table_options.moc"
