#pragma once
// A run without any widget: a face that records what it is told, a hand-driven timer, a pinned
// clock, outputs that record or fail, all in a temporary working folder.
#include "face_session.h"
#include "minuterie_factice.h"
#include "pty_test.h"
#include "puits.h"
#include "session.h"

#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

// Tells each line as the pane gets it, before the outputs do.
class Panneau_suivi : public Panneau_absent {
public:
    void ajouter_ligne(const std::string& ligne) override {
        Panneau_absent::ajouter_ligne(ligne);
        if (sur_ligne)
            sur_ligne(ligne);
    }
    bool relit_tel_quel(const std::string& ligne) const override {
        return relu_tel_quel && Panneau_absent::relit_tel_quel(ligne);
    }
    std::function<void(const std::string&)> sur_ligne;
    bool relu_tel_quel = true; // false: as a pane whose reading back is not known ahead
};

class Face_test : public Face_session {
public:
    void afficher(Affichage label, const QString& texte) override { labels[label] = texte; }
    Panneau_texte& panneau_tx() override { return panneau; }
    int32_t valeur_sequence() override { return sequence; }
    void erreur(const QString& texte) override {
        erreurs << texte;
        if (sur_erreur)
            sur_erreur(texte);
    }
    void tick_termine() override { ++ticks_termines; }
    void avertir_debit(const QString& texte) override { debits << texte; }
    void etat_journal(const QString& texte, bool en_echec) override { journal.push_back({texte, en_echec}); }

    std::map<Affichage, QString> labels;
    Panneau_suivi panneau;
    int32_t sequence = 1;
    QStringList erreurs;
    std::function<void(const QString&)> sur_erreur;
    int ticks_termines = 0;
    QStringList debits; // the line-speed warnings, an empty one when the bursts fit again
    QList<std::pair<QString, bool>> journal; // the log's failures (true) and resumptions
};

// Records every sentence; can fail from a given sentence on, and then close itself.
class Puits_test : public Puits {
public:
    QString nom() const override { return QStringLiteral("test"); }
    bool ouvrir() override { return ouvert_ = true; }
    void fermer() override { ouvert_ = false; }
    bool ouvert() const override { return ouvert_; }
    bool envoyer(const QByteArray& trame) override {
        if (echec_a >= 0 && essais++ >= echec_a) {
            ouvert_ = false;
            return false;
        }
        if (!devancee)
            recues << trame;
        return true;
    }
    void debut_rafale() override { en_rafale = true; }
    void fin_rafale() override { en_rafale = devancee = false; }
    void devancer(const QByteArray& rafale) override {
        if (!prend_rafales || !en_rafale)
            return;
        rafales << rafale;
        devancee = true;
    }
    QString etat() const override { return QString::number(recues.size()); }
    QString derniere_erreur() const override { return ouvert_ ? QString() : QStringLiteral("perdu"); }

    QList<QByteArray> recues;
    int echec_a = -1; // index of the first sentence that fails
    int essais = 0;
    bool prend_rafales = false; // takes a burst whole ahead of its sentences, as TCP does
    QList<QByteArray> rafales;
    bool en_rafale = false, devancee = false;

private:
    bool ouvert_ = true;
};

// A started session at 14:05:09 with the window's presets.
struct Session_test {
    Dossier_travail dossier;
    Face_test face;
    Minuterie_factice* minuterie = nullptr;
    std::string heure = "14:05:09";
    std::unique_ptr<Session> session;

    Session_test() {
        // COM1 leads nowhere until a test plugs it in: never a device of this machine.
        QVERIFY(dossier.lier(1, dossier.chemin("absent")));
        auto m = std::make_unique<Minuterie_factice>();
        minuterie = m.get();
        session = std::make_unique<Session>(
            face, [this] { return heure; }, std::move(m));
        session->remettre_compteur();
        session->creer_journal();
        session->fin_demarrage(face.sequence);
    }
    void valider() { session->valider(Parametres_init{}, Parametres_vivants{}, Interface_etape_port{}); }
    int ticks() const { return session->etat().nb_trames_emises; }
    // The log's lines after its header.
    QList<QByteArray> journal() const {
        QList<QByteArray> l = dossier.lire("mesure.txt").split('\n');
        l.removeFirst();
        l.removeLast();
        return l;
    }
};

inline const QByteArray gga = "$GPGGA,140509.00,4528.2066,N,00205.7045,E,1,04,5.2,0.0,M,12.3,M,,*CS";
inline const QByteArray vtg = "$GPVTG,0.0,T,0.0,M,0.00,N,0.0,K,A*CS";
inline const QByteArray rmc = "$GPRMC,140509.00,A,4528.2066,N,00205.7045,E,0.00,0.0,150904,-1.6,E,A*CS";
