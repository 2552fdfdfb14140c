// The Receiver dialog's new controls: HDT, GST, GNS and TXT boxes, the NMEA layout, and the
// sentences of one's own typed, checked and previewed at each keystroke, applied only when good,
// then sent after the built-in ones and kept in simu_gps.ini.
#include "dialogue_recepteur.h"
#include "fichier_ini.h"
#include "outils_fenetre.h"
#include "reglages_fenetre.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>

class Test_recepteur_gabarits : public QObject {
    Q_OBJECT
private slots:
    void cases_et_version();
    void gabarits_saisis_verifies_apercus();
};

namespace {

// The settings file is wired before the dialog is used, so what the controls change can be read
// back from simu_gps.ini. Recording hangs on the dialog's own signal and begins after the opening
// click, so `changees` holds what a test itself causes.
struct Fenetre_recepteur : Lieu, Fenetre_test {
    QStringList changees;
    Fenetre_recepteur() {
        brancher_fichier_ini(*fenetre, Fichier_ini(), Reglages{});
        controle<QPushButton>("Recepteur1")->click();
        QObject::connect(controle<Dialogue_recepteur>("Recepteur"), &Dialogue_recepteur::option_changee,
                         [this](const QString& nom) { changees << nom; });
    }
    // A missing control ends the run through qFatal, so callers use the pointer without testing
    // it.
    template <class T> T* dans(const char* nom) const {
        T* c = controle<QDialog>("Recepteur")->findChild<T*>(QString::fromLatin1(nom));
        if (!c)
            qFatal("no control %s", nom);
        return c;
    }
    // The whole pane is returned, one item per line, so the positions the tests index hold for a
    // first burst, with nothing sent before it.
    QStringList une_rafale() {
        QTest::mouseClick(controle<QPushButton>("Button1_Init"), Qt::LeftButton);
        QTest::mouseClick(controle<QPushButton>("Button_update"), Qt::LeftButton);
        return controle<QPlainTextEdit>("TxMemo")->toPlainText().split('\n');
    }
};

} // namespace

void Test_recepteur_gabarits::cases_et_version() {
    Fenetre_recepteur f;
    for (const char* nom : {"CheckBox_GPHDT", "CheckBox_GPGST", "CheckBox_GPGNS", "CheckBox_GPTXT"})
        f.dans<QCheckBox>(nom)->click();
    f.dans<QComboBox>("ComboBox_version_nmea")->setCurrentIndex(1);
    QCOMPARE(f.changees, QStringList({"sentences", "sentences", "sentences", "sentences", "nmea-version"}));
    QStringList types;
    const QStringList tx = f.une_rafale();
    for (const QString& l : tx)
        types << l.left(6);
    QCOMPARE(types, QStringList({"$GPGGA", "$GPVTG", "$GPRMC", "$GPHDT", "$GPGST", "$GPGNS", "$GPTXT"}));
    // Third in the burst, the RMC sentence ends with S after the A under the layout at index 1;
    // "*CS" is how the pane writes the checksum.
    QVERIFY2(tx[2].endsWith(",A,S*CS"), qPrintable(tx[2]));
    const Lecture_ini lue = Fichier_ini().lire();
    QVERIFY(lue.options.trames.HDT && lue.options.trames.TXT);
    QVERIFY(lue.options.version == Version_nmea::v4_11);
}

void Test_recepteur_gabarits::gabarits_saisis_verifies_apercus() {
    Fenetre_recepteur f;
    auto* saisie = f.dans<QPlainTextEdit>("Gabarits_saisie");
    auto* apercu = f.dans<QPlainTextEdit>("Gabarits_apercu");
    auto* verdict = f.dans<QLabel>("Gabarits_verdict");
    auto* appliquer = f.dans<QPushButton>("Gabarits_appliquer");
    QVERIFY(!appliquer->isEnabled());
    saisie->setFocus();
    QTest::keyClicks(saisie, "PSIMX,{time},{lat},{ns},{lon},{ew},{speed_kn:1}");
    // The preview writes degrees and minutes: for latitude 45.470111111, 0.470111111 x 60 =
    // 28.20666..., shown as 28.2066, cut and not rounded.
    QCOMPARE(apercu->toPlainText(), "$PSIMX,120000.00,4528.2066,N,00205.7045,E,0.0*CS");
    QVERIFY(verdict->text().isEmpty());
    QVERIFY(appliquer->isEnabled());

    // A fault on the second line: said with its place, nothing previewed, nothing handed on.
    QTest::keyClick(saisie, Qt::Key_Return);
    QTest::keyClicks(saisie, "PX,{foo");
    // Lines and characters count from 1: in PX,{foo the brace left open is the fourth character,
    // and that is the place named, not the end of the text.
    QCOMPARE(verdict->text(), "ligne 2 : modèle « PX,{foo » refusé au caractère 4 : accolade non fermée");
    QVERIFY(apercu->toPlainText().isEmpty());
    QVERIFY(!appliquer->isEnabled());
    QVERIFY(f.changees.isEmpty());
    QVERIFY(f.fenetre->options().gabarits.empty());

    // Past 82 characters: a warning, still applicable.
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(saisie, Qt::Key_Backspace);
    QTest::keyClicks(saisie,
                     "!PLONG,{lat_deg:9},{lon_deg:9},{lat_deg:9},{lon_deg:9},{lat_deg:9},{lon_deg:9}");
    QVERIFY2(verdict->text().startsWith("ligne 2 : modèle « !PLONG,") && verdict->text().contains("82"),
             qPrintable(verdict->text()));
    QCOMPARE(apercu->toPlainText().split('\n').size(), 2);
    // click() does nothing on a disabled button, so the single "custom" also proves that the
    // warning left it enabled.
    appliquer->click();
    QCOMPARE(f.changees, QStringList{"custom"});
    QVERIFY(!appliquer->isEnabled());
    const QStringList tx = f.une_rafale();
    QCOMPARE(tx.size(), 5);
    QVERIFY2(tx[3].startsWith("$PSIMX,") && tx[3].endsWith(",0.0*CS"), qPrintable(tx[3]));
    QVERIFY2(tx[4].startsWith("!PLONG,45.470111111,2.095075000,"), qPrintable(tx[4]));
    QSettings ini(QStringLiteral("simu_gps.ini"), QSettings::IniFormat);
    // QSettings reads an unquoted value with commas as a list, and toString() on a list of several
    // items is empty, so equality here also proves that the commas were quoted when written.
    QCOMPARE(ini.value("custom/1").toString(), "PSIMX,{time},{lat},{ns},{lon},{ew},{speed_kn:1}");
    QVERIFY(ini.value("custom/2").toString().startsWith("!PLONG,"));
}

QTEST_MAIN(Test_recepteur_gabarits)
#include "test_recepteur_gabarits.moc"
