// The headless program sends what the window sends for the same inputs: the child's time
// fields follow the wall clock, and the window, its clock pinned to those times, gives the same
// bytes on its serial line.
#include "ligne_commande.h"
#include "outils_fenetre.h"
#include "processus_headless.h"
#include "reglages_fenetre.h"

#include <QTime>
#include <QtTest>

#include <vector>

namespace {

const QStringList prereglages = {"--lat=33:51:24.48S", "--lon=151:12:36.00E", "--speed=100",
                                 "--heading=45.5",     "--alt=120",           "--climb=2"};

// "hhmmss.00" of a GGA sentence, as seconds of the day.
int secondes_gga(const QByteArray& gga) {
    const QByteArray h = gga.split(',').value(1);
    return h.mid(0, 2).toInt() * 3600 + h.mid(2, 2).toInt() * 60 + h.mid(4, 2).toInt();
}

std::string texte_heure(int secondes) {
    secondes = (secondes % 86400 + 86400) % 86400;
    return QTime(0, 0).addSecs(secondes).toString(QStringLiteral("HH:mm:ss")).toStdString();
}

// The window's wire for the same presets: validated at `validation`, one timed tick at each time.
QByteArray fil_fenetre(int validation, const std::vector<int>& ticks, qsizetype attendu) {
    Dossier_travail dossier;
    Pty pty;
    if (!dossier.brancher(1, pty, 4800))
        return {};
    Fenetre_test f;
    // The same presets through the window's own reading of the command line.
    const Resultat_ligne ligne = analyser_ligne_commande(QStringList{"Project1"} + prereglages);
    if (ligne.issue != Resultat_ligne::Issue::lancer)
        return {};
    appliquer_prereglages(*f.fenetre, ligne.reglages.champs);
    f.heure = texte_heure(validation);
    f.fenetre->Button_InitClick();
    for (int t : ticks) {
        f.heure = texte_heure(t);
        f.minuterie->echeance_periode();
    }
    if (!f.erreurs.isEmpty())
        return {};
    return pty.recevoir(attendu);
}

} // namespace

class Test_headless_fenetre : public QObject {
    Q_OBJECT

private slots:
    void neuf_trames_comme_la_fenetre() {
        Pty pty;
        Processus_headless p;
        QVERIFY(p.brancher(pty));
        const int avant = QTime::currentTime().msecsSinceStartOfDay() / 1000;
        p.lancer(QStringList{"--stdout", "--ticks=3", "--sequence=1"} + prereglages);
        QVERIFY(p.attendre_fin());
        const int apres = QTime::currentTime().msecsSinceStartOfDay() / 1000;
        QVERIFY2(p.fin_normale(0), p.erreurs.constData());

        // Nine sentences in the fixed order, the same on the wire and in the log.
        QList<QByteArray> lignes = p.sortie.split('\n');
        QCOMPARE(lignes.takeLast(), QByteArray());
        QCOMPARE(lignes.size(), 9);
        for (qsizetype i = 0; i < lignes.size(); ++i) {
            static const char* const debuts[] = {"$GPGGA,", "$GPVTG,", "$GPRMC,"};
            QVERIFY2(lignes[i].startsWith(debuts[i % 3]) && lignes[i].endsWith("*CS\r"),
                     lignes[i].constData());
        }
        QCOMPARE(pty.lire_tout(), p.sortie);
        QCOMPARE(p.journal().join("\r\n") + "\r\n", p.sortie);

        // The time fields: the wall clock at each tick, one second apart or so.
        std::vector<int> ticks;
        for (int i = 0; i < 3; ++i)
            ticks.push_back(secondes_gga(lignes[3 * i]));
        if (apres < avant)
            QSKIP("the run crossed midnight");
        for (int t : ticks)
            QVERIFY2(t >= avant && t <= apres, qPrintable(QString::number(t)));

        // The validation time is not on the wire: the first tick came 0 to 2 whole seconds after.
        bool trouve = false;
        for (int ecart = 0; ecart <= 2 && !trouve; ++ecart)
            trouve = fil_fenetre(ticks[0] - ecart, ticks, p.sortie.size()) == p.sortie;
        QVERIFY2(trouve, p.sortie.constData());
    }
};

QTEST_MAIN(Test_headless_fenetre)
#include "test_headless_fenetre.moc"
