// simu_gps.ini: kept across starts, damaged or strange files give the defaults and a note.
#include "fichier_ini.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size();
}

QByteArray lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool par_defaut(const Options_sortie& o) {
    return o.somme == Somme_controle::CS && !o.heure_utc && !o.date_du_jour;
}

} // namespace

class Test_fichier_ini : public QObject {
    Q_OBJECT
    QTemporaryDir dossier_;
    QString chemin() const { return dossier_.filePath("simu_gps.ini"); }

private slots:
    void init() { QFile::remove(chemin()); }

    void absent_donne_les_defauts_sans_note() {
        const Lecture_ini l = Fichier_ini(chemin()).lire();
        QVERIFY(par_defaut(l.options));
        QVERIFY(l.note.isEmpty());
        QVERIFY(!QFile::exists(chemin()));
    }

    void garde_les_options_d_un_demarrage_a_l_autre() {
        {
            const Fichier_ini premier(chemin());
            Options_sortie o;
            o.somme = Somme_controle::NMEA;
            QVERIFY(premier.enregistrer("checksum", o).isEmpty());
            o.date_du_jour = true;
            QVERIFY(premier.enregistrer("date", o).isEmpty());
        }
        const Lecture_ini l = Fichier_ini(chemin()).lire();
        QVERIFY(l.note.isEmpty());
        QVERIFY(l.options.somme == Somme_controle::NMEA);
        QVERIFY(l.options.date_du_jour);
        QVERIFY(!l.options.heure_utc);
        const QByteArray texte = lire(chemin());
        QVERIFY2(texte.contains("[options]") && texte.contains("checksum=nmea") &&
                     texte.contains("date=today"),
                 texte.constData());
        QVERIFY(!texte.contains("time="));

        // Back to a default value: written as such, read as such.
        Options_sortie o = l.options;
        o.somme = Somme_controle::CS;
        QVERIFY(Fichier_ini(chemin()).enregistrer("checksum", o).isEmpty());
        QVERIFY(Fichier_ini(chemin()).lire().options.somme == Somme_controle::CS);
    }

    void une_option_ecrite_laisse_les_autres_cles() {
        QVERIFY(ecrire(chemin(), "[options]\ntime=utc\n[sorties]\ntcp=4000\n"));
        Options_sortie o; // what the window holds may differ from the file for other keys
        o.somme = Somme_controle::NMEA;
        QVERIFY(Fichier_ini(chemin()).enregistrer("checksum", o).isEmpty());
        QSettings s(chemin(), QSettings::IniFormat);
        QCOMPARE(s.value("options/time").toString(), "utc");
        QCOMPARE(s.value("options/checksum").toString(), "nmea");
        QCOMPARE(s.value("sorties/tcp").toString(), "4000");
    }

    // The standard receiver's key is read first: a key of one of its options, wherever it stands
    // in the file, wins over what it implies.
    void recepteur_standard_et_mouvement() {
        QVERIFY(ecrire(chemin(), "[options]\ntime=local\nstandard=on\n"));
        Lecture_ini l = Fichier_ini(chemin()).lire();
        QVERIFY(l.note.isEmpty());
        QVERIFY(l.options.standard && l.options.somme == Somme_controle::NMEA && l.options.date_du_jour);
        QVERIFY(l.options.mouvement == Mouvement::ellipsoide);
        QVERIFY(!l.options.heure_utc);
        QVERIFY(ecrire(chemin(), "[options]\nmotion=ellipsoid\n"));
        l = Fichier_ini(chemin()).lire();
        QVERIFY(l.options.mouvement == Mouvement::ellipsoide && !l.options.standard && par_defaut(l.options));
        QVERIFY(ecrire(chemin(), "[options]\nmotion=sphere\n"));
        l = Fichier_ini(chemin()).lire();
        QVERIFY(l.options.mouvement == Mouvement::plat);
        QVERIFY2(l.note.contains("motion=sphere"), qPrintable(l.note));
    }

    void valeurs_inconnues_ignorees_avec_une_note() {
        QVERIFY(ecrire(chemin(), "[options]\nchecksum=crc\ntime=utc\ndate=\nautre=1\n"));
        const Lecture_ini l = Fichier_ini(chemin()).lire();
        QVERIFY(l.options.somme == Somme_controle::CS);
        QVERIFY(l.options.heure_utc);
        QVERIFY(!l.options.date_du_jour);
        QVERIFY2(l.note.contains("checksum=crc") && l.note.contains("date="), qPrintable(l.note));
        QVERIFY(!l.note.contains('\n'));
    }

    void note_sur_une_ligne_quand_la_valeur_en_cache_une() {
        // An unclosed quote takes the line break into the value.
        QVERIFY(ecrire(chemin(), QByteArray("[options]\ndate=to\"\0y\n", 21)));
        const Lecture_ini l = Fichier_ini(chemin()).lire();
        QVERIFY2(!l.note.isEmpty() && !l.note.contains('\n'), qPrintable(l.note));
    }

    // The outputs' keys beside the options, each written back whole from the dialog.
    void sorties_d_un_demarrage_a_l_autre() {
        QVERIFY(ecrire(chemin(), "[options]\nchecksum=nmea\n"));
        Reglages_sorties s;
        s.pty = true;
        s.chemin_pty = "/tmp/gps";
        s.tcp = true;
        s.adresse_tcp = "0.0.0.0";
        s.port_tcp = 2000;
        s.hote_udp = "localhost";
        QVERIFY(Fichier_ini(chemin()).enregistrer_sorties(s).isEmpty());
        const Lecture_ini l = Fichier_ini(chemin()).lire();
        QVERIFY(l.note.isEmpty());
        QCOMPARE(l.sorties, s);
        QVERIFY(l.options.somme == Somme_controle::NMEA);
        const QByteArray texte = lire(chemin());
        QVERIFY2(texte.contains("[outputs]") && texte.contains("tcp_listen=0.0.0.0:2000") &&
                     texte.contains("udp=off"),
                 texte.constData());
    }

    void sorties_mal_ecrites_ignorees_avec_une_note() {
        QVERIFY(
            ecrire(chemin(), "[outputs]\ntcp=oui\ntcp_listen=2000\nudp=on\nudp_destination=nulle part\n"));
        const Lecture_ini l = Fichier_ini(chemin()).lire();
        Reglages_sorties attendu;
        attendu.port_tcp = 2000;
        attendu.udp = true;
        QCOMPARE(l.sorties, attendu);
        QVERIFY2(l.note.contains("outputs/tcp=oui") && l.note.contains("outputs/udp_destination=nulle part"),
                 qPrintable(l.note));
    }

    void fichier_abime_data() {
        QTest::addColumn<QByteArray>("octets");
        QTest::newRow("section sans fin") << QByteArray("[options\nchecksum=nmea\n");
        QTest::newRow("binaire") << QByteArray("\x00\xFF[\x01]\n\xFE=\n[", 10);
    }

    void fichier_abime() {
        QFETCH(QByteArray, octets);
        QVERIFY(ecrire(chemin(), octets));
        const Fichier_ini ini(chemin());
        const Lecture_ini l = ini.lire();
        QVERIFY(par_defaut(l.options));
        QVERIFY2(!l.note.isEmpty(), "no note for a damaged file");
        // A change from the window does not overwrite what the operator may want to mend.
        Options_sortie o;
        o.heure_utc = true;
        QVERIFY(!ini.enregistrer("time", o).isEmpty());
        QVERIFY(!ini.enregistrer_sorties({}).isEmpty());
        QCOMPARE(lire(chemin()), octets);
    }

    void illisible() {
        // A folder of that name cannot be read as a file, even by root.
        QVERIFY(QDir(dossier_.path()).mkdir("simu_gps.ini"));
        const Lecture_ini l = Fichier_ini(chemin()).lire();
        QVERIFY(par_defaut(l.options));
        QVERIFY(!l.note.isEmpty());
        QVERIFY(!Fichier_ini(chemin()).enregistrer("time", {}).isEmpty());
        QVERIFY(QDir(dossier_.path()).rmdir("simu_gps.ini"));
    }
};

QTEST_GUILESS_MAIN(Test_fichier_ini)
#include "test_fichier_ini.moc"
