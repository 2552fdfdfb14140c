#pragma once
// Shared by the command-line tests: the parser given a program name, and what every refusal
// must be.
#include "ligne_commande.h"

#include <QStringList>
#include <QTest>

inline Resultat_ligne analyser(const QStringList& args) {
    return analyser_ligne_commande(QStringList{"Project1"} + args);
}

// Refused, naming `nomme`, on one line. Last in its test: a failure returns from here only.
inline void verifier_refus(const QStringList& args, const QString& nomme) {
    const Resultat_ligne r = analyser(args);
    QCOMPARE(r.issue, Resultat_ligne::Issue::refus);
    QVERIFY2(r.texte.contains(nomme), qPrintable(r.texte));
    QVERIFY(!r.texte.contains('\n'));
}
