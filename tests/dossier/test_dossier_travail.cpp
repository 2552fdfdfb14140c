// The working folder: the current one when it can be written, else the per-user one, created on
// demand; and the real program started from a folder it cannot write.
#include "dossier_travail.h"
#include "outil_requis.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <unistd.h>

namespace {

// A folder that nobody may write, root included: immutable for root (CI runs as root), read-only
// for anyone else. Writable again when it goes, so the temporary folder can be removed.
class Dossier_verrouille {
public:
    explicit Dossier_verrouille(const QString& chemin) : chemin_(chemin) {
        if (geteuid() == 0)
            verrouille_ = QProcess::execute("chattr", {"+i", chemin_}) == 0;
        else
            verrouille_ = QFile::setPermissions(chemin_, QFile::ReadOwner | QFile::ExeOwner);
        // Only a folder that really refuses a new file makes the case.
        QFile essai(QDir(chemin_).filePath("essai"));
        if (verrouille_ && essai.open(QIODevice::WriteOnly)) {
            essai.remove();
            verrouille_ = false;
        }
    }
    ~Dossier_verrouille() {
        if (geteuid() == 0)
            QProcess::execute("chattr", {"-i", chemin_});
        QFile::setPermissions(chemin_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    Dossier_verrouille(const Dossier_verrouille&) = delete;
    Dossier_verrouille& operator=(const Dossier_verrouille&) = delete;
    bool verrouille() const { return verrouille_; }

private:
    QString chemin_;
    bool verrouille_ = false;
};

QStringList contenu(const QString& chemin) {
    return QDir(chemin).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class Test_dossier_travail : public QObject {
    Q_OBJECT
private slots:
    void choix_data();
    void choix();
    void repli_impossible();
    void inscriptible();
    void programme_data();
    void programme();
    void racine_exclue();
    void programme_a_la_racine_data();
    void programme_a_la_racine();
};

void Test_dossier_travail::choix_data() {
    QTest::addColumn<bool>("courant_inscriptible");
    QTest::addColumn<bool>("repli_inscriptible");
    QTest::addColumn<QString>("attendu"); // "courant" or "repli"
    QTest::newRow("writable current folder, as always") << true << true << "courant";
    QTest::newRow("writable current folder, unusable fallback") << true << false << "courant";
    QTest::newRow("read-only current folder") << false << true << "repli";
    QTest::newRow("neither can be written: the current folder stays") << false << false << "courant";
}

void Test_dossier_travail::choix() {
    QFETCH(bool, courant_inscriptible);
    QFETCH(bool, repli_inscriptible);
    QFETCH(QString, attendu);
    QTemporaryDir racine;
    const QString courant = racine.filePath("courant");
    const QString repli = racine.filePath("donnees/a/simu-gps"); // parents missing too
    QVERIFY(QDir().mkpath(courant));
    QStringList essayes;
    const auto inscriptible = [&](const QString& chemin) {
        essayes << chemin;
        return chemin == courant ? courant_inscriptible : repli_inscriptible;
    };

    const Choix_dossier c = choisir_dossier_travail(courant, repli, inscriptible);
    QCOMPARE(c.chemin, attendu == "courant" ? courant : repli);
    QCOMPARE(c.repli, attendu == "repli");
    // The per-user folder is made only when the current one cannot serve.
    QCOMPARE(QFileInfo::exists(repli), !courant_inscriptible);
    QCOMPARE(essayes.first(), courant);
}

void Test_dossier_travail::repli_impossible() {
    QTemporaryDir racine;
    // A file where the per-user folder should be, and no per-user folder known at all.
    QFile bouchon(racine.filePath("fichier"));
    QVERIFY(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    const auto jamais = [](const QString&) { return false; };
    for (const QString& repli : {racine.filePath("fichier/simu-gps"), QString()}) {
        const Choix_dossier c = choisir_dossier_travail(racine.filePath("courant"), repli, jamais);
        QCOMPARE(c.chemin, racine.filePath("courant"));
        QVERIFY(!c.repli);
    }
}

void Test_dossier_travail::inscriptible() {
    QTemporaryDir racine;
    QVERIFY(dossier_inscriptible(racine.path()));
    QVERIFY(contenu(racine.path()).isEmpty()); // the trial file is gone
    QVERIFY(!dossier_inscriptible(racine.filePath("absent")));
    QVERIFY(!dossier_inscriptible(QString()));
    QFile fichier(racine.filePath("fichier"));
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    fichier.close();
    QVERIFY(!dossier_inscriptible(fichier.fileName()));

    const QString ferme = racine.filePath("ferme");
    QVERIFY(QDir().mkpath(ferme));
    Dossier_verrouille verrou(ferme);
    if (!verrou.verrouille())
        SAUTER_OU_ECHOUER("no way to make a folder unwritable here (chattr +i failed)");
    QVERIFY(!dossier_inscriptible(ferme));
}

void Test_dossier_travail::programme_data() {
    QTest::addColumn<bool>("verrouiller");
    QTest::newRow("started in a writable folder") << false;
    QTest::newRow("started in a folder it cannot write") << true;
}

// The real program: mesure.txt, the first file it writes, lands in the folder in use.
void Test_dossier_travail::programme() {
    QFETCH(bool, verrouiller);
    QTemporaryDir racine;
    const QString lancement = racine.filePath("lancement");
    const QString donnees = racine.filePath("donnees");
    const QString repli = donnees + "/" SIMU_NOM_PROGRAMME;
    QVERIFY(QDir().mkpath(lancement));
    std::optional<Dossier_verrouille> verrou;
    if (verrouiller)
        verrou.emplace(lancement);
    if (verrou && !verrou->verrouille())
        SAUTER_OU_ECHOUER("no way to make a folder unwritable here (chattr +i failed)");

    QProcess programme;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_DATA_HOME", donnees);
    programme.setProcessEnvironment(env);
    programme.setWorkingDirectory(lancement);
    programme.start(PROGRAMME, {});
    QVERIFY(programme.waitForStarted());
    const QString attendu = (verrouiller ? repli : lancement) + "/mesure.txt";
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(attendu).size() > 0, 30000);
    programme.kill();
    programme.waitForFinished();

    if (verrouiller) {
        QVERIFY(contenu(lancement).isEmpty());
    } else {
        QVERIFY(!QFileInfo::exists(donnees)); // nothing made in the per-user folder
        QCOMPARE(contenu(lancement), QStringList{"mesure.txt"});
    }
}

// `/` never serves, even to root who may write it: the per-user folder is used.
void Test_dossier_travail::racine_exclue() {
    QTemporaryDir racine;
    const QString repli = racine.filePath("simu-gps");
    const Choix_dossier c = choisir_dossier_travail("/", repli, [](const QString&) { return true; });
    QCOMPARE(c.chemin, repli);
    QVERIFY(c.repli);
    QCOMPARE(c.courant, "/");
    QVERIFY(dossier_exclu("/"));
    QVERIFY(!dossier_exclu(racine.path()));
    QVERIFY2(texte_repli(c).contains(repli) && texte_repli(c).contains("(/ "), qPrintable(texte_repli(c)));
}

void Test_dossier_travail::programme_a_la_racine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("headless") << QStringList{"--headless", "--stdout", "--ticks=1"};
    QTest::newRow("window") << QStringList{};
}

// The real program started in `/`: its files in the per-user folder, and one line on stderr that
// says so.
void Test_dossier_travail::programme_a_la_racine() {
    QFETCH(QStringList, arguments);
    if (QFileInfo::exists("/mesure.txt"))
        QSKIP("/mesure.txt is there already: this test could not tell who wrote it");
    QTemporaryDir racine;
    const QString repli = racine.filePath("donnees/" SIMU_NOM_PROGRAMME);
    // COM1 leads nowhere there: never a device of this machine.
    QVERIFY(QDir().mkpath(repli));
    QVERIFY(QFile::link(racine.filePath("absent"), repli + "/COM1"));
    QProcess programme;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_DATA_HOME", racine.filePath("donnees"));
    // The French line below: the program's texts follow the locale.
    env.insert("LANG", "fr_FR.UTF-8");
    env.remove("LC_ALL");
    env.remove("LC_MESSAGES");
    programme.setProcessEnvironment(env);
    programme.setWorkingDirectory("/");
    programme.start(PROGRAMME, arguments);
    QVERIFY(programme.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(repli + "/mesure.txt").size() > 0, 30000);
    if (arguments.isEmpty())
        programme.kill();
    QVERIFY(programme.waitForFinished(30000));
    QVERIFY(!QFileInfo::exists("/mesure.txt"));
    const QString erreurs = QString::fromLocal8Bit(programme.readAllStandardError());
    const QString ligne = QStringLiteral("Dossier de travail : %1 (/ ne peut pas servir)\n").arg(repli);
    QCOMPARE(erreurs.count(ligne), 1);
}

QTEST_GUILESS_MAIN(Test_dossier_travail)
#include "test_dossier_travail.moc"
