// The language of the program's own texts from the locale's variables.
#include "langue_texte.h"

#include <QTest>

class Test_langue_texte : public QObject {
    Q_OBJECT
private slots:
    void du_lieu_data();
    void du_lieu();
};

void Test_langue_texte::du_lieu_data() {
    QTest::addColumn<QByteArray>("lc_all");
    QTest::addColumn<QByteArray>("lc_messages");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<bool>("francais");
    QTest::newRow("rien") << QByteArray() << QByteArray() << QByteArray() << false;
    QTest::newRow("LANG fr") << QByteArray() << QByteArray() << QByteArray("fr_FR.UTF-8") << true;
    QTest::newRow("LANG en") << QByteArray() << QByteArray() << QByteArray("en_US.UTF-8") << false;
    QTest::newRow("LC_ALL=C devant LANG fr") << QByteArray("C") << QByteArray() << QByteArray("fr_FR.UTF-8")
                                              << false;
    QTest::newRow("LC_MESSAGES fr devant LANG en")
        << QByteArray() << QByteArray("fr_CA.UTF-8") << QByteArray("en_GB.UTF-8") << true;
    QTest::newRow("LC_ALL fr") << QByteArray("fr_BE") << QByteArray("C") << QByteArray("C") << true;
}

void Test_langue_texte::du_lieu() {
    QFETCH(QByteArray, lc_all);
    QFETCH(QByteArray, lc_messages);
    QFETCH(QByteArray, lang);
    QFETCH(bool, francais);
    const auto poser = [](const char* nom, const QByteArray& valeur) {
        if (valeur.isEmpty())
            qunsetenv(nom);
        else
            qputenv(nom, valeur);
    };
    poser("LC_ALL", lc_all);
    poser("LC_MESSAGES", lc_messages);
    poser("LANG", lang);
    QCOMPARE(langue_du_lieu() == Langue::francais, francais);

    choisir_langue_des_textes(francais ? Langue::francais : Langue::anglais);
    QCOMPARE(texte_fr_en("Arrêt", "Stop"), francais ? QStringLiteral("Arrêt") : QStringLiteral("Stop"));
}

QTEST_GUILESS_MAIN(Test_langue_texte)
#include "test_langue_texte.moc"
