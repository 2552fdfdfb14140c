// The Options menu, simu_gps.ini behind it, the presets of the command line and the
// unattended validation.
#include "barre_etat.h"
#include "champ_spin.h"
#include "comm_port_driver.h"
#include "outils_fenetre.h"
#include "reglages_fenetre.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTextBlock>

namespace {

// Drives the window through its options menu and compares the sentences shown, sent and logged
// with expected ones built here. Fenetre_options supplies a folder, a pseudo-terminal and a window
// with fixed time and date, and can open a second window on the same folder to play a restart.
// Tests that need the ini file connect it with brancher_fichier_ini before touching the menu;
// presets go in through appliquer_reglages before validation. A burst needs a validated window,
// then a click on Button_update or an expiry of the fake timer.
QByteArray avec_somme(const QByteArray& corps) {
    unsigned x = 0;
    // The sum is the XOR of the bytes between "$" and "*", written as two upper-case hex digits.
    // For "AB", 0x41 ^ 0x42 = 0x03, which gives "$AB*03"; without the padding it would end in a
    // single digit.
    for (const char c : corps)
        x ^= static_cast<unsigned char>(c);
    return "$" + corps + "*" + QByteArray::number(x, 16).toUpper().rightJustified(2, '0');
}

// The window at 14:05:09 with a pinned date, COM1 behind a pseudo-terminal.
struct Fenetre_options {
    // The window is declared last and so destroyed first, while the folder, the terminal and the
    // error list its callback writes to still exist.
    Dossier_travail dossier;
    Pty pty;
    // Not owned: the window receives the timer, and this pointer serves to fire it by hand. It
    // follows the latest call of ouvrir().
    Minuterie_factice* minuterie = nullptr;
    QStringList erreurs;
    std::unique_ptr<Tsimu_gps> fenetre;

    // With cfg false the port is only linked, without an RS232.cfg. A failed QVERIFY returns from
    // the constructor alone, leaving the window null.
    explicit Fenetre_options(bool cfg = true) {
        if (cfg)
            QVERIFY(dossier.brancher(1, pty, 4800));
        else
            QVERIFY(dossier.lier(1, pty.chemin()));
        ouvrir();
    }
    // Called again, it replaces the window but keeps the folder, so files written by the first
    // window are there for the second. The new window is built before the assignment destroys the
    // old one.
    void ouvrir() {
        auto m = std::make_unique<Minuterie_factice>();
        // Taken before the move, after which m is empty.
        minuterie = m.get();
        Tsimu_gps::Dependances d;
        d.minuterie = std::move(m);
        // Messages are collected here, which lets a test assert that there were none. The lambda
        // keeps this object's address, so the object must stay where it is.
        d.rapporteur = [this](const QString& t) { erreurs << t; };
        d.date = [] { return Date_jour{22, 12, 2026}; };
        fenetre = std::make_unique<Tsimu_gps>([] { return std::string("14:05:09"); }, std::move(d));
    }
    // A misspelt name stops the program with that name; callers can use the result without a null
    // check.
    template <class T> T* controle(const char* nom) const {
        T* c = fenetre->findChild<T*>(QString::fromLatin1(nom));
        if (!c)
            qFatal("no control %s", nom);
        return c;
    }
    QAction* option(const char* nom) const { return controle<QAction>(nom); }
    // The last block is the last sentence of the burst, RMC in the tests below.
    QString derniere_tx() const { return controle<QPlainTextEdit>("TxMemo")->document()->lastBlock().text(); }
    void tick() { controle<QPushButton>("Button_update")->click(); }
};

} // namespace

class Test_options : public QObject {
    Q_OBJECT
private slots:
    void menu_apres_fichier_et_ses_legendes() {
        Fenetre_options f;
        const QList<QAction*> barre = f.fenetre->menuBar()->actions();
        QCOMPARE(barre[1]->menu(), f.controle<QMenu>("menu_Options"));
        QCOMPARE(barre[1]->text(), "&Options");
        QStringList fr, en;
        // The check items first; after a separator, the entry opening the Outputs dialog.
        const QList<QAction*> items = f.controle<QMenu>("menu_Options")->actions();
        // Five check items, the separator and the Outputs entry. Stopping here on another count
        // keeps the indexes below in range.
        QCOMPARE(items.size(), 7);
        QVERIFY(items[5]->isSeparator());
        QCOMPARE(items[6], f.option("Sorties1"));
        QVERIFY(!items[6]->isCheckable());
        for (QAction* a : items.first(5)) {
            QVERIFY(a->isCheckable());
            QVERIFY(!a->isChecked());
        }
        for (QAction* a : items)
            fr << a->text();
        // The empty string is the separator, whose text must stay empty in both languages.
        QCOMPARE(fr, QStringList({"Récepteur NMEA standard", "Somme de contrôle NMEA", "Heure UTC",
                                  "Date du jour", "Mouvement sur l'ellipsoïde", "", "Sorties"}));
        f.controle<QRadioButton>("RadioGroup_language_1")->click();
        for (QAction* a : items)
            en << a->text();
        QCOMPARE(en, QStringList({"Standard NMEA receiver", "NMEA checksum", "UTC time", "Today's date",
                                  "Motion on the ellipsoid", "", "Outputs"}));
        // Captions must follow the language in both directions, the Outputs entry included.
        f.controle<QRadioButton>("RadioGroup_language_0")->click();
        QCOMPARE(f.option("Option_checksum")->text(), "Somme de contrôle NMEA");
        QCOMPARE(f.option("Sorties1")->text(), "Sorties");
    }

    void un_changement_vaut_au_tick_suivant() {
        Fenetre_options f;
        f.controle<QPushButton>("Button1_Init")->click();
        f.tick();
        // 150904 is the date held in the window's fields, not the pinned one; "*CS" is the literal
        // ending used while the checksum option is off.
        const QByteArray rmc = "GPRMC,140509.00,A,4528.2066,N,00205.7045,E,0.00,0.0,150904,-1.6,E,A";
        QCOMPARE(f.derniere_tx(), "$" + rmc + "*CS");
        // Takes the first burst of three sentences off the wire, so that it is not mistaken for
        // the second one below.
        f.pty.recevoir(3 * 80, 300);

        f.option("Option_checksum")->trigger();
        f.option("Option_date")->trigger();
        QVERIFY(f.fenetre->options().somme == Somme_controle::NMEA && f.fenetre->options().date_du_jour);
        // Nothing is sent by the change itself.
        QVERIFY(f.pty.vider(100).isEmpty());
        f.tick();
        // Two things differ from the first sentence: the date, now 221226 from the pinned
        // 22/12/2026, and the computed sum in place of "CS".
        const QByteArray attendue =
            avec_somme("GPRMC,140509.00,A,4528.2066,N,00205.7045,E,0.00,0.0,221226,-1.6,E,A");
        QCOMPARE(f.derniere_tx(), attendue);
        const QByteArray fil = f.pty.recevoir(3 * 80, 500);
        QVERIFY2(fil.endsWith(attendue + "\r\n"), fil.constData());
        // The GGA sentence opens the burst and carries a computed sum too, so the option is not
        // limited to RMC.
        QVERIFY(fil.startsWith(
            avec_somme("GPGGA,140509.00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,") + "\r\n"));
        QVERIFY(f.dossier.lire("mesure.txt").endsWith(attendue + "\r\n"));
        // The date fields stay as they are.
        QCOMPARE(f.controle<QLabel>("Label_day")->text(), "DAY:15");

        // A second trigger unticks the item, and the next burst must match the first one again.
        f.option("Option_checksum")->trigger();
        f.option("Option_date")->trigger();
        f.tick();
        QCOMPARE(f.derniere_tx(), "$" + rmc + "*CS");
        QVERIFY(f.erreurs.isEmpty());
    }

    void fichier_ini_sur_deux_demarrages() {
        Fenetre_options f;
        brancher_fichier_ini(*f.fenetre, Fichier_ini(), {});
        f.option("Option_checksum")->trigger();
        // Ticked then unticked, so the file must hold an explicit "local" and not the "utc" of the
        // first change.
        f.option("Option_time")->trigger();
        f.option("Option_time")->trigger();
        QSettings s(f.dossier.chemin("simu_gps.ini"), QSettings::IniFormat);
        QCOMPARE(s.value("options/checksum").toString(), "nmea");
        QCOMPARE(s.value("options/time").toString(), "local");

        f.ouvrir(); // the program started again
        brancher_fichier_ini(*f.fenetre, Fichier_ini(), {});
        // The value comes from the file: the new window was built without options.
        QVERIFY(f.fenetre->options().somme == Somme_controle::NMEA);
        QVERIFY(f.option("Option_checksum")->isChecked());
        QVERIFY(!f.option("Option_time")->isChecked());
        QVERIFY(f.controle<Barre_etat>("StatusBar")->note().isEmpty());
    }

    // One item sets the four options of a standard receiver and the unknown variation; each option
    // it moved is kept in the file; unticked, they go back to their defaults.
    void recepteur_standard_en_un_clic() {
        Fenetre_options f;
        brancher_fichier_ini(*f.fenetre, Fichier_ini(), {});
        f.controle<QPushButton>("Button1_Init")->click();
        f.option("Option_standard")->trigger();
        for (const char* nom :
             {"Option_standard", "Option_checksum", "Option_time", "Option_date", "Option_motion"})
            QVERIFY2(f.option(nom)->isChecked(), nom);
        QVERIFY(f.fenetre->options().mouvement == Mouvement::ellipsoide);
        f.tick();
        const QByteArray rmc = f.derniere_tx().toLatin1();
        // 221226 is the pinned date; the two empty fields after it are the unknown variation and
        // its direction, before the mode letter A.
        QVERIFY2(rmc.startsWith("$GPRMC,") && rmc.contains(",221226,,,A*"), rmc.constData());
        // Recomputes the sum from the sentence itself. Removing "$" and the three characters "*hh"
        // leaves size - 4: "$AB*03" has 6 characters, and mid(1, 2) gives "AB".
        QCOMPARE(rmc, avec_somme(rmc.mid(1, rmc.size() - 4)));
        QSettings s(f.dossier.chemin("simu_gps.ini"), QSettings::IniFormat);
        QCOMPARE(s.value("options/standard").toString(), "on");
        QCOMPARE(s.value("options/checksum").toString(), "nmea");
        QCOMPARE(s.value("options/time").toString(), "utc");
        QCOMPARE(s.value("options/date").toString(), "today");
        QCOMPARE(s.value("options/motion").toString(), "ellipsoid");

        // Kept across a restart, and one option changed afterwards wins over what it implies.
        f.option("Option_time")->trigger();
        f.ouvrir();
        brancher_fichier_ini(*f.fenetre, Fichier_ini(), {});
        QVERIFY(f.option("Option_standard")->isChecked() && f.option("Option_motion")->isChecked());
        QVERIFY(!f.option("Option_time")->isChecked());

        // Time is already off at this point; unticking the standard item must leave it off and not
        // toggle it back on.
        f.option("Option_standard")->trigger();
        for (const char* nom :
             {"Option_standard", "Option_checksum", "Option_time", "Option_date", "Option_motion"})
            QVERIFY2(!f.option(nom)->isChecked(), nom);
        // The reopened window has not been validated yet, so it needs its own click before a
        // burst.
        f.controle<QPushButton>("Button1_Init")->click();
        f.tick();
        QCOMPARE(f.derniere_tx(), "$GPRMC,140509.00,A,4528.2066,N,00205.7045,E,0.00,0.0,150904,-1.6,E,A*CS");
        QSettings apres(f.dossier.chemin("simu_gps.ini"), QSettings::IniFormat);
        // The default is written out as "flat" and replaces the earlier "ellipsoid".
        QCOMPARE(apres.value("options/motion").toString(), "flat");
        QVERIFY(f.erreurs.isEmpty());
    }

    void la_ligne_de_commande_n_est_pas_recrite() {
        Fenetre_options f;
        // The file and the presets disagree on the date on purpose: today in the file, off in the
        // presets.
        QVERIFY(f.dossier.ecrire("simu_gps.ini", "[options]\ndate=today\n"));
        Reglages r;
        r.options.heure_utc = true;
        r.options.date_du_jour = false;
        // Names the options fixed for this run, by their keys in the file. Date is listed although
        // its value is false, because false must also override the file.
        r.imposees = {"time", "date"};
        brancher_fichier_ini(*f.fenetre, Fichier_ini(), r);
        QVERIFY(f.option("Option_time")->isChecked());
        QVERIFY(!f.option("Option_date")->isChecked());
        // Changes an option that is not imposed, which makes the window write the file.
        f.option("Option_checksum")->trigger();
        const QByteArray texte = f.dossier.lire("simu_gps.ini");
        // The new checksum is stored, date keeps the file's value and not the imposed one, and
        // time, imposed but absent from the file, is not added.
        QVERIFY2(texte.contains("checksum=nmea") && texte.contains("date=today") && !texte.contains("time"),
                 texte.constData());
    }

    // --log: the header and the sentences in that file; mesure.txt is left as it was.
    void journal_ailleurs() {
        Fenetre_options f;
        QVERIFY(f.dossier.ecrire("mesure.txt", "ancien\r\n"));
        // The folder is created beforehand, so the test covers the log path and not the making of
        // folders.
        QVERIFY(QDir().mkpath(f.dossier.chemin("journaux")));
        Tsimu_gps::Dependances d;
        d.rapporteur = [&f](const QString& t) { f.erreurs << t; };
        d.chemin_journal = "journaux/essai.txt";
        // A second window with its own dependencies; the one inside f is never validated here. It
        // is declared after f, so the error list captured by reference outlives it.
        Tsimu_gps fenetre([] { return std::string("14:05:09"); }, std::move(d));
        fenetre.findChild<QPushButton*>("Button1_Init")->click();
        fenetre.findChild<QPushButton*>("Button_update")->click();
        QVERIFY2(f.erreurs.isEmpty(), qPrintable(f.erreurs.join('\n')));
        const QList<QByteArray> lignes = f.dossier.lire("journaux/essai.txt").split('\n');
        // One header, three sentences and the empty piece after the final line end make five.
        QCOMPARE(lignes.size(), 5);
        QVERIFY(lignes[0].startsWith("Simulateur GPS NMEA "));
        QVERIFY(lignes[1].startsWith("$GPGGA,"));
        QCOMPARE(f.dossier.lire("mesure.txt"), "ancien\r\n");
    }

    // --no-ini: the file neither read nor written, a change from the menu holds for this run.
    void sans_fichier_ini() {
        Fenetre_options f;
        const QByteArray ini("[options]\nchecksum=nmea\n");
        QVERIFY(f.dossier.ecrire("simu_gps.ini", ini));
        Reglages r;
        r.sans_ini = true;
        brancher_fichier_ini(*f.fenetre, Fichier_ini(), r);
        // The file asks for nmea, so finding CS shows that it was not read.
        QVERIFY(f.fenetre->options().somme == Somme_controle::CS);
        QVERIFY(!f.option("Option_checksum")->isChecked());
        f.option("Option_time")->trigger();
        QVERIFY(f.fenetre->options().heure_utc);
        // Compared byte for byte after a change from the menu, which would otherwise have added a
        // time entry.
        QCOMPARE(f.dossier.lire("simu_gps.ini"), ini);
        QVERIFY(f.controle<Barre_etat>("StatusBar")->note().isEmpty());
    }

    void fichier_abime_note_et_fenetre_utilisable() {
        Fenetre_options f;
        // The section header lacks its closing bracket, so the file cannot be parsed.
        QVERIFY(f.dossier.ecrire("simu_gps.ini", "[options\nchecksum=nmea\n"));
        brancher_fichier_ini(*f.fenetre, Fichier_ini(), {});
        auto* barre = f.controle<Barre_etat>("StatusBar");
        QVERIFY(barre->note().contains("simu_gps.ini"));
        // The note is kept apart from the port text, which must still show.
        QCOMPARE(barre->texte(), "Port serie Disconnected");
        QVERIFY(f.fenetre->options().somme == Somme_controle::CS);
        f.option("Option_checksum")->trigger();
        // The change cannot be saved either, and the note now says so; the option itself still
        // applies to the bursts below.
        QVERIFY(barre->note().contains("impossible"));
        f.controle<QPushButton>("Button1_Init")->click();
        f.tick();
        // The change holds for this run all the same.
        QCOMPARE(f.derniere_tx(),
                 avec_somme("GPRMC,140509.00,A,4528.2066,N,00205.7045,E,0.00,0.0,150904,-1.6,E,A"));
        QVERIFY(f.erreurs.isEmpty());
    }

    void prereglages_puis_validation_sans_attendre() {
        Fenetre_options f(false); // no RS232.cfg: the warning must not hold the start
        Reglages r;
        // The fourth number is hundredths of a second: 33° 51' 24.48" gives 51 + 24.48 / 60 =
        // 51.4080 minutes, hence the 3351.4080 expected on the wire.
        r.champs.latitude = Position_dms{33, 51, 24, 48, 'S'};
        r.champs.longitude = Position_dms{151, 12, 36, 0, 'E'};
        r.champs.altitude = 150;
        r.champs.vitesse = 100;
        r.champs.montee = -10;
        r.champs.route = 45;
        r.champs.route_10 = 30;
        r.champs.sequence = 5;
        r.champs.gga = false;
        r.champs.vtg = true;
        r.champs.rmc = true;
        r.port = 1;
        // Fills the controls, as the checks below show; the simulation state is looked at after
        // the validation.
        appliquer_reglages(*f.fenetre, r);
        QCOMPARE(f.controle<QComboBox>("TComboBox_Latitude_signe")->currentText(), "S");
        QCOMPARE(f.controle<Champ_spin>("SpinEdit_long_degres")->value(), 151);
        QCOMPARE(f.controle<Champ_spin>("SpinEdit_Route_10")->value(), 30);
        QCOMPARE(f.controle<Champ_spin>("SpinEdit_sequence")->value(), 5);
        QVERIFY(!f.controle<QCheckBox>("CheckBox_GPGGA")->isChecked());

        // Must return with the warning still open. If it waited for an answer, the test would stop
        // here, as nobody closes the box before the end of this block.
        f.fenetre->valider_sans_attendre();
        QVERIFY(f.fenetre->etat().Validation_faite);
        QVERIFY(f.minuterie->active());
        QCOMPARE(f.fenetre->etat().Lat_degres, 33);
        QCOMPARE(f.fenetre->etat().V_Horizontale, 100);
        QCOMPARE(f.fenetre->etat().Route_10, 30);
        // With no RS232.cfg to name a port, it is the preset port 1 that opened.
        QCOMPARE(f.controle<Barre_etat>("StatusBar")->texte(), "Port série ouvert");
        // The warning is on screen, not waiting.
        auto* boite = f.fenetre->findChild<QMessageBox*>();
        QVERIFY(boite && boite->isVisible());
        QVERIFY(boite->text().contains("RS232.cfg"));
        boite->done(QMessageBox::Ok);

        // Fires the period by hand, so the test needs no real delay to get its burst.
        f.minuterie->echeance_periode();
        // Two sentences, as GGA is unticked, so VTG comes first. Heading 45 and 30 hundredths give
        // 45.30, and 100 km/h / 1.852 gives 54.00 knots.
        const QByteArray fil = f.pty.recevoir(2 * 80, 500);
        QVERIFY2(
            fil.startsWith("$GPVTG,45.30,T,45.30,M,54.00,N,100.0,K,A*CS\r\n$GPRMC,140509.00,A,3351.4080,S,"),
            fil.constData());
    }

    void port_et_vitesse_remplacent_le_fichier() {
        Fenetre_options f;
        // Overwrites the configuration with port 3 at 4800 before validation, so both values
        // differ from the presets.
        QVERIFY(f.dossier.ecrire("RS232.cfg", "3\r\n4800\r\n"));
        Reglages r;
        r.port = 1;
        r.vitesse_port = 9600;
        appliquer_reglages(*f.fenetre, r);
        f.controle<QPushButton>("Button1_Init")->click();
        QCOMPARE(f.controle<QLabel>("Label23")->text(), "COM1  9600");
        // Asks the driver as well as the label, so the speed is the one really set and not just
        // the one displayed.
        QCOMPARE(f.fenetre->commPortDriver().comPortSpeed(), 9600);
        // The presets hold for this run; the file keeps its own port and speed.
        QCOMPARE(f.dossier.lire("RS232.cfg"), "3\r\n4800\r\n");
    }
};

QTEST_MAIN(Test_options)
#include "test_options.moc"
