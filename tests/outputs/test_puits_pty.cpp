// The virtual serial port: a listener opening the link reads the raw stream; no listener costs
// nothing; the link never replaces what is not a stale link of ours.
#include "outils_sorties.h"
#include "pty_test.h"
#include "puits_pty.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

namespace {

const QByteArray trame = "$GPGGA,140509.00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,*CS\r\n";

// `n` numbered sentences, each different, so order and wholeness can be checked.
QList<QByteArray> trames_numerotees(int n) {
    QList<QByteArray> t;
    for (int i = 0; i < n; ++i) {
        t.append("$GPTXT,01,01,02," + QByteArray::number(i).rightJustified(6, '0') + "*CS\r\n");
    }
    return t;
}

} // namespace

class TestPuitsPty : public QObject {
    Q_OBJECT
private slots:
    void aListenerOnTheLinkReadsTheBytesUnchangedAndItsRepliesAreReported() {
        QTemporaryDir dossier;
        const QString lien = dossier.filePath("gps-virtuel");
        Puits_pty pty(lien);
        QVERIFY2(pty.ouvrir(), qPrintable(pty.derniere_erreur()));
        QVERIFY(QFileInfo(lien).isSymLink());
        QCOMPARE(QFileInfo(lien).symLinkTarget(), pty.peripherique());
        QVERIFY(pty.peripherique().startsWith("/dev/pts/"));

        Ecouteur ecouteur(lien);
        QVERIFY(ecouteur.valide());
        // Raw line: CR stays CR, nothing is echoed back or added.
        QVERIFY(pty.envoyer(trame));
        QVERIFY(pty.envoyer("\r\n\x08\x7f\xe9"));
        QCOMPARE(ecouteur.lire(trame.size() + 5), trame + "\r\n\x08\x7f\xe9");
        QVERIFY(pty.ecouteur_branche());
        QVERIFY(pty.etat().contains(QStringLiteral("écouteur branché")));

        QSignalSpy recu(&pty, &Puits::recu);
        QVERIFY(ecouteur.ecrire("$PXXX,1*CS\r"));
        QTRY_VERIFY(!recu.isEmpty());
        QByteArray tout;
        for (const auto& r : recu) {
            tout += r.at(0).toByteArray();
        }
        QCOMPARE(tout, QByteArray("$PXXX,1*CS\r"));
    }

    void withNoListenerSentencesAreDroppedAndNoneReachesALaterListener() {
        QTemporaryDir dossier;
        const QString lien = dossier.filePath("gps-virtuel");
        Puits_pty pty(lien);
        QVERIFY(pty.ouvrir());
        QVERIFY(!pty.ecouteur_branche());
        // Far more than the system would hold: none of it waits anywhere or holds us up.
        for (int i = 0; i < 2000; ++i) {
            QVERIFY(pty.envoyer(trame));
        }
        Ecouteur ecouteur(lien);
        QVERIFY(ecouteur.valide());
        QCOMPARE(ecouteur.lire(), QByteArray());
        QVERIFY(pty.envoyer("$GPVTG,1*CS\r\n"));
        QCOMPARE(ecouteur.lire(), QByteArray("$GPVTG,1*CS\r\n"));
    }

    void whatALeavingListenerDidNotReadNeverReachesTheNextOne() {
        QTemporaryDir dossier;
        const QString lien = dossier.filePath("gps-virtuel");
        Puits_pty pty(lien);
        QVERIFY(pty.ouvrir());
        {
            Ecouteur premier(lien);
            QVERIFY(pty.envoyer("$OLD,1*CS\r\n"));
            QVERIFY(pty.ecouteur_branche());
        }
        QTRY_VERIFY(!pty.ecouteur_branche());
        Ecouteur second(lien);
        QVERIFY(pty.envoyer("$NEW,2*CS\r\n"));
        QCOMPARE(second.lire(), QByteArray("$NEW,2*CS\r\n"));
    }

    void aListenerThatStopsReadingGetsWholeSentencesInOrderAndNeverHoldsUsUp() {
        QTemporaryDir dossier;
        const QString lien = dossier.filePath("gps-virtuel");
        Puits_pty pty(lien, 4096);
        QVERIFY(pty.ouvrir());
        Ecouteur ecouteur(lien);
        const QList<QByteArray> trames = trames_numerotees(3000);
        int refusees = 0;
        for (const QByteArray& t : trames) {
            refusees += pty.envoyer(t) ? 0 : 1;
        }
        QVERIFY(refusees > 0);
        QCOMPARE(pty.trames_perdues(), refusees);
        QVERIFY(!pty.derniere_erreur().isEmpty());

        // The listener reads again: what it gets is whole sentences, in the order sent, each once.
        QByteArray lu;
        QVERIFY(attendre_lecture(ecouteur, lu));
        const QList<QByteArray> lignes = lu.split('\n');
        QVERIFY(lu.endsWith("\r\n"));
        qsizetype suivante = 0;
        for (qsizetype i = 0; i + 1 < lignes.size(); ++i) {
            const QByteArray ligne = lignes[i] + '\n';
            while (suivante < trames.size() && trames[suivante] != ligne) {
                ++suivante;
            }
            QVERIFY2(suivante < trames.size(), ligne.constData());
            ++suivante;
        }
        QCOMPARE(lignes.size() - 1 + refusees, trames.size());
    }

    void aPathTakenByAnythingButAStaleLinkOfOursIsLeftAsItIs_data() {
        QTest::addColumn<QString>("genre");
        QTest::newRow("regular file") << "fichier";
        QTest::newRow("folder") << "dossier";
        QTest::newRow("link to a file") << "lien";
        QTest::newRow("link to a terminal in use") << "pts";
        QTest::newRow("link into /dev/pts/ but no terminal's name") << "pts-detour";
    }
    void aPathTakenByAnythingButAStaleLinkOfOursIsLeftAsItIs() {
        QFETCH(QString, genre);
        Dossier_travail travail;
        Pty autre;
        QVERIFY(autre.valide());
        if (genre == "fichier") {
            QVERIFY(travail.ecrire("gps-virtuel", "données\n"));
        } else if (genre == "dossier") {
            QVERIFY(QDir(travail.chemin("")).mkdir("gps-virtuel"));
        } else if (genre == "lien") {
            QVERIFY(travail.ecrire("notes", "données\n"));
            QVERIFY(QFile::link(travail.chemin("notes"), travail.chemin("gps-virtuel")));
        } else if (genre == "pts") {
            QVERIFY(QFile::link(autre.chemin(), travail.chemin("gps-virtuel")));
        } else {
            QVERIFY(::symlink("/dev/pts/../simu-absent", QFile::encodeName(travail.chemin("gps-virtuel"))) ==
                    0);
        }
        const QFileInfo avant(travail.chemin("gps-virtuel"));

        // The default path, in the working folder.
        Puits_pty pty;
        QSignalSpy change(&pty, &Puits::etat_change);
        QVERIFY(!pty.ouvrir());
        QVERIFY(!pty.ouvert());
        QVERIFY(!change.isEmpty());
        QVERIFY2(pty.derniere_erreur().startsWith("Le chemin gps-virtuel "),
                 qPrintable(pty.derniere_erreur()));
        QVERIFY(pty.derniere_erreur().endsWith(" : port virtuel non ouvert"));
        QVERIFY(!pty.envoyer(trame));

        const QFileInfo apres(travail.chemin("gps-virtuel"));
        QCOMPARE(apres.isSymLink(), avant.isSymLink());
        QCOMPARE(apres.isDir(), avant.isDir());
        QCOMPARE(apres.symLinkTarget(), avant.symLinkTarget());
        if (genre == "fichier") {
            QCOMPARE(travail.lire("gps-virtuel"), QByteArray("données\n"));
        }
        // Destroying the refused output removes nothing either.
        pty.fermer();
        QVERIFY(QFileInfo(travail.chemin("gps-virtuel")).exists() || avant.isSymLink());
        QCOMPARE(QFileInfo(travail.chemin("gps-virtuel")).symLinkTarget(), avant.symLinkTarget());
    }

    // Left by a killed run: its number was never given again, or is free again and (the usual
    // case) becomes ours.
    void aStaleLinkLeftByAnEarlierRunIsReplaced_data() {
        QTest::addColumn<bool>("rendu");
        QTest::newRow("number not in use") << false;
        QTest::newRow("number freed, given to us") << true;
    }
    void aStaleLinkLeftByAnEarlierRunIsReplaced() {
        QFETCH(bool, rendu);
        QTemporaryDir dossier;
        const QString lien = dossier.filePath("gps-virtuel");
        QString ancien = QStringLiteral("/dev/pts/987654");
        if (rendu) {
            auto tue = std::make_unique<Pty>();
            ancien = tue->chemin();
            tue.reset();
        }
        QVERIFY(QFile::link(ancien, lien));
        Puits_pty pty(lien);
        const bool ouvert = pty.ouvrir();
        if (!ouvert && QFileInfo::exists(ancien))
            QSKIP("another process took the freed pseudo-terminal first: the link is rightly kept");
        QVERIFY2(ouvert, qPrintable(pty.derniere_erreur()));
        QCOMPARE(QFileInfo(lien).symLinkTarget(), pty.peripherique());
    }

    void theLinkGoesWithTheOutputButWhatSomeonePutInItsPlaceStays() {
        QTemporaryDir dossier;
        const QString lien = dossier.filePath("gps-virtuel");
        {
            Puits_pty pty(lien);
            QVERIFY(pty.ouvrir());
            QVERIFY(QFileInfo(lien).isSymLink());
            pty.fermer();
            QVERIFY(!QFileInfo::exists(lien) && !QFileInfo(lien).isSymLink());
            QVERIFY(pty.ouvrir());
        }
        QVERIFY(!QFileInfo(lien).isSymLink()); // destruction removes it too

        Puits_pty pty(lien);
        QVERIFY(pty.ouvrir());
        QVERIFY(QFile::remove(lien));
        QFile remplacant(lien);
        QVERIFY(remplacant.open(QIODevice::WriteOnly));
        remplacant.close();
        pty.fermer();
        QVERIFY(QFileInfo(lien).isFile());
    }

    void turnedOffAndOnWhileRunningANewListenerGetsTheStream() {
        QTemporaryDir dossier;
        const QString lien = dossier.filePath("gps-virtuel");
        Puits_pty pty(lien);
        QVERIFY(pty.ouvrir());
        {
            Ecouteur ecouteur(lien);
            QVERIFY(pty.envoyer(trame));
            QCOMPARE(ecouteur.lire(trame.size()), trame);
            pty.fermer();
            QVERIFY(!pty.envoyer(trame));
            QCOMPARE(pty.etat(), QStringLiteral("fermé"));
        }
        QVERIFY(pty.ouvrir());
        QVERIFY(pty.ouvrir()); // opening an open output changes nothing
        Ecouteur ecouteur(lien);
        QVERIFY(ecouteur.valide());
        QVERIFY(pty.envoyer(trame));
        QCOMPARE(ecouteur.lire(trame.size()), trame);
    }

private:
    // Reads until the output has handed over everything it held and the line is quiet.
    static bool attendre_lecture(const Ecouteur& ecouteur, QByteArray& lu) {
        QElapsedTimer chrono;
        chrono.start();
        while (chrono.elapsed() < 10000) {
            const QByteArray morceau = ecouteur.lire(1 << 30, 50);
            lu += morceau;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (morceau.isEmpty() && chrono.elapsed() > 500) {
                // The output's timer hands over what waited; once quiet after it, done.
                const QByteArray fin = ecouteur.lire(1 << 30, 400);
                lu += fin;
                if (fin.isEmpty()) {
                    return true;
                }
            }
        }
        return false;
    }
};

QTEST_GUILESS_MAIN(TestPuitsPty)
#include "test_puits_pty.moc"
