#pragma once
// Shared by the window tests, with the working folder and pseudo-terminal of pty_test.h: a
// pinned clock, a timer driven by hand and a recorder for modal boxes.
#include "minuterie_factice.h"
#include "pty_test.h"
#include "simulateur_gps.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

// Closes every modal message box as it opens and keeps its text.
struct Fermeture_boites {
    QStringList textes;
    QTimer veille;
    Fermeture_boites() {
        QObject::connect(&veille, &QTimer::timeout, &veille, [this] {
            if (auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                textes << boite->text();
                boite->done(QMessageBox::Ok);
            }
        });
        veille.start(10);
    }
};

// The window with a pinned clock, a hand-driven timer and recorded error reports.
struct Fenetre_test {
    std::string heure = "14:05:09";
    std::function<void()> panne; // run by the clock before it answers: a failure to inject
    Minuterie_factice* minuterie = nullptr;
    QStringList erreurs;
    std::unique_ptr<Tsimu_gps> fenetre;

    Fenetre_test() {
        auto m = std::make_unique<Minuterie_factice>();
        minuterie = m.get();
        Tsimu_gps::Dependances d;
        d.minuterie = std::move(m);
        d.rapporteur = [this](const QString& texte) { erreurs << texte; };
        fenetre = std::make_unique<Tsimu_gps>(
            [this] {
                if (panne)
                    panne();
                return heure;
            },
            std::move(d));
    }
    template <class T> T* controle(const char* nom) const {
        T* c = fenetre->findChild<T*>(QString::fromLatin1(nom));
        if (!c)
            qFatal("no control %s", nom);
        return c;
    }
};

// COM1 behind a pseudo-terminal at 4800 baud in the working folder, made before the window
// (which creates its log there).
struct Lieu {
    Dossier_travail dossier;
    Pty pty;
    Lieu() { QVERIFY(dossier.brancher(1, pty, 4800)); }
};

// A validated window at 14:05:09 in that place; `avant` sets what is read at validation.
struct Fenetre_validee : Lieu {
    Fenetre_test f;
    explicit Fenetre_validee(const std::function<void(Fenetre_test&)>& avant = {}) {
        if (avant)
            avant(f);
        f.controle<QPushButton>("Button1_Init")->click();
    }
    void tick() { f.controle<QPushButton>("Button_update")->click(); }
    QPlainTextEdit* tx() const { return f.controle<QPlainTextEdit>("TxMemo"); }
    QString label(const char* nom) const { return f.controle<QLabel>(nom)->text(); }
};

// A pane's lines as it shows them, one per block.
inline QStringList lignes(const QPlainTextEdit* memo) {
    QStringList l;
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next())
        l << b.text();
    return l;
}

inline const char* const ligne_entete_attendue = " trames_emises,$GPGGA, $GPVTG, $GPRMC\r\n";
