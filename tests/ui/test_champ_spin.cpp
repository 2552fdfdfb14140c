// The spin field's rules: reading, typing, refusing, stepping, clamping on leaving, signalling.
#include "champ_spin.h"
#include "molette.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <limits>

class Test_champ_spin : public QObject {
    Q_OBJECT
private slots:
    void regles_data();
    void regles();
    void fleches_a_la_souris();
    void signal_des_la_construction();
    void molette_seulement_avec_le_focus();
};

// Steps separated by '|': sel (select all), del (Delete key), t:<text> (typed), up, down,
// pgup, enter, sortie (focus leaves), v:<n> (value set by the program).
void Test_champ_spin::regles_data() {
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("pas");
    QTest::addColumn<int>("initiale");
    QTest::addColumn<QString>("etapes");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("valeur");
    QTest::addColumn<int>("changements");
    QTest::addColumn<int>("refus");
    const QString decimal = QStringLiteral("1") + QLocale::system().decimalPoint() + QStringLiteral("5");
    const int plus_grand = std::numeric_limits<int32_t>::max();

    QTest::newRow("emptied reads as minimum") << -10 << 50 << 1 << 0 << "sel|del"
                                              << "" << -10 << 1 << 0;
    QTest::newRow("emptied stays empty on leaving") << 1 << 31 << 1 << 15 << "sel|del|sortie"
                                                    << "" << 1 << 1 << 0;
    QTest::newRow("sign alone reads as minimum") << -10 << 50 << 1 << 0 << "sel|t:-"
                                                 << "-" << -10 << 1 << 0;
    QTest::newRow("decimal number reads as minimum")
        << 0 << 9 << 1 << 4 << "sel|t:" + decimal << decimal << 0 << 3 << 0;
    QTest::newRow("plus sign accepted") << 0 << 9 << 1 << 4 << "sel|t:+7"
                                        << "+7" << 7 << 2 << 0;
    QTest::newRow("letter refused") << 0 << 9 << 1 << 4 << "sel|t:a"
                                    << "4" << 4 << 0 << 1;
    QTest::newRow("blank refused") << 0 << 9 << 1 << 4 << "t: "
                                   << "4" << 4 << 0 << 1;
    QTest::newRow("Enter refused") << 0 << 9 << 1 << 4 << "enter"
                                   << "4" << 4 << 0 << 1;
    QTest::newRow("digits after a refusal") << 0 << 59 << 1 << 1 << "sel|t:1x2"
                                            << "12" << 12 << 2 << 1;
    QTest::newRow("above range stays while focused") << 0 << 9 << 1 << 4 << "sel|t:100"
                                                     << "100" << 100 << 3 << 0;
    QTest::newRow("above range clamped on leaving") << 0 << 9 << 1 << 4 << "sel|t:100|sortie"
                                                    << "9" << 9 << 4 << 0;
    QTest::newRow("below range clamped on leaving") << -10 << 50 << 1 << 0 << "sel|t:-20|sortie"
                                                    << "-10" << -10 << 4 << 0;
    QTest::newRow("in range untouched on leaving") << 0 << 9 << 1 << 4 << "sel|t:7|sortie"
                                                   << "7" << 7 << 1 << 0;
    QTest::newRow("overlong number saturates") << 0 << 9 << 1 << 4 << "sel|t:99999999999"
                                               << "99999999999" << plus_grand << 11 << 0;
    QTest::newRow("overlong number clamped on leaving") << 0 << 9 << 1 << 4 << "sel|t:99999999999|sortie"
                                                        << "9" << 9 << 12 << 0;
    QTest::newRow("up key steps by the increment") << 0 << 90 << 10 << 0 << "up"
                                                   << "10" << 10 << 1 << 0;
    QTest::newRow("up key stops at the maximum") << 0 << 90 << 10 << 80 << "up|up|up"
                                                 << "90" << 90 << 1 << 0;
    QTest::newRow("down key at the minimum changes nothing") << 0 << 9 << 1 << 0 << "down"
                                                             << "0" << 0 << 0 << 0;
    QTest::newRow("step from a value out of range") << 0 << 9 << 1 << 4 << "sel|t:100|up"
                                                    << "9" << 9 << 4 << 0;
    QTest::newRow("step from an empty text") << 0 << 9 << 1 << 4 << "sel|del|up"
                                             << "1" << 1 << 2 << 0;
    QTest::newRow("page keys do not step") << 0 << 59 << 1 << 1 << "pgup"
                                           << "1" << 1 << 0 << 0;
    QTest::newRow("value already held fires nothing") << 0 << 9 << 1 << 5 << "v:5"
                                                      << "5" << 5 << 0 << 0;
    QTest::newRow("program value fires once") << 0 << 9 << 1 << 5 << "v:7"
                                              << "7" << 7 << 1 << 0;
    QTest::newRow("program value clamped") << 0 << 9 << 1 << 5 << "v:100"
                                           << "9" << 9 << 1 << 0;
}

void Test_champ_spin::regles() {
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, pas);
    QFETCH(int, initiale);
    QFETCH(QString, etapes);
    QFETCH(QString, texte);
    QFETCH(int, valeur);
    QFETCH(int, changements);
    QFETCH(int, refus);

    QWidget hote;
    auto* colonne = new QVBoxLayout(&hote);
    auto* champ = new Champ_spin(&hote);
    auto* autre = new QLineEdit(&hote);
    colonne->addWidget(champ);
    colonne->addWidget(autre);
    champ->setRange(minimum, maximum);
    champ->setSingleStep(pas);
    champ->setValue(initiale);
    hote.show();
    QApplication::setActiveWindow(&hote);
    QVERIFY(QTest::qWaitForWindowActive(&hote));
    champ->setFocus();
    QTRY_VERIFY(champ->hasFocus());

    QSignalSpy change(champ, &Champ_spin::changement);
    QSignalSpy refuse(champ, &Champ_spin::refus);
    for (const QString& etape : etapes.split('|')) {
        if (etape == "sel")
            champ->selectAll();
        else if (etape == "del")
            QTest::keyClick(champ, Qt::Key_Delete);
        else if (etape.startsWith("t:"))
            QTest::keyClicks(champ, etape.mid(2));
        else if (etape == "up")
            QTest::keyClick(champ, Qt::Key_Up);
        else if (etape == "down")
            QTest::keyClick(champ, Qt::Key_Down);
        else if (etape == "pgup")
            QTest::keyClick(champ, Qt::Key_PageUp);
        else if (etape == "enter")
            QTest::keyClick(champ, Qt::Key_Return);
        else if (etape == "sortie") {
            autre->setFocus();
            QTRY_VERIFY(!champ->hasFocus());
        } else if (etape.startsWith("v:"))
            champ->setValue(etape.mid(2).toInt());
        else
            QFAIL(qPrintable("unknown step " + etape));
    }
    QCOMPARE(champ->texte(), texte);
    QCOMPARE(champ->value(), valeur);
    QCOMPARE(change.count(), changements);
    QCOMPARE(refuse.count(), refus);
}

void Test_champ_spin::fleches_a_la_souris() {
    Champ_spin champ;
    champ.setRange(0, 90);
    champ.setSingleStep(10);
    champ.setValue(0);
    champ.resize(60, 24);
    champ.show();
    QVERIFY(QTest::qWaitForWindowExposed(&champ));
    QSignalSpy change(&champ, &Champ_spin::changement);
    const QPoint haut(champ.width() - 4, 4), bas(champ.width() - 4, champ.height() - 4);
    QTest::mouseClick(&champ, Qt::LeftButton, {}, haut);
    QCOMPARE(champ.value(), 10);
    QTest::mouseClick(&champ, Qt::LeftButton, {}, bas);
    QTest::mouseClick(&champ, Qt::LeftButton, {}, bas);
    QCOMPARE(champ.value(), 0);
    QCOMPARE(change.count(), 2); // the last click found the minimum: no change
}

void Test_champ_spin::signal_des_la_construction() {
    // Never shown: the change is signalled at once all the same.
    Champ_spin champ;
    champ.setRange(1, 31);
    int vus = 0;
    connect(&champ, &Champ_spin::changement, &champ, [&] { ++vus; });
    champ.setValue(15);
    QCOMPARE(vus, 1);
    QVERIFY(!champ.isVisible());
}

// Without the focus the wheel scrolls what holds the field; with it, it steps the field.
void Test_champ_spin::molette_seulement_avec_le_focus() {
    QScrollArea defilement;
    auto* contenu = new QWidget;
    contenu->resize(200, 2000);
    auto* champ = new Champ_spin(contenu);
    champ->setRange(0, 89);
    champ->setValue(45);
    champ->setGeometry(10, 10, 60, 24);
    auto* autre = new QLineEdit(contenu);
    autre->setGeometry(10, 50, 60, 24);
    defilement.setWidget(contenu);
    defilement.resize(240, 200);
    defilement.show();
    QVERIFY(QTest::qWaitForWindowExposed(&defilement));
    QScrollBar* barre = defilement.verticalScrollBar();
    autre->setFocus();
    QSignalSpy change(champ, &Champ_spin::changement);

    tourner_molette(champ, -1);
    QCOMPARE(champ->value(), 45);
    QCOMPARE(change.count(), 0);
    QVERIFY(!champ->hasFocus()); // the wheel does not give the focus either
    QVERIFY(barre->value() > 0);

    barre->setValue(0);
    champ->setFocus();
    tourner_molette(champ, -1);
    QCOMPARE(champ->value(), 44);
    tourner_molette(champ, 2);
    QCOMPARE(champ->value(), 46);
    QCOMPARE(barre->value(), 0);
}

QTEST_MAIN(Test_champ_spin)
#include "test_champ_spin.moc"
